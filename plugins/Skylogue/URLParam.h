// The weather plug-in's station list "Skylogue.INI" in the launcher's folder: station names, the
// URL paths of their observation pages, and the web server.
#pragma once

#include <map>
#include <string>

class URLParam {
 public:
  // A list holds at most this many stations, whatever URLCOUNT says.
  static constexpr int kMaxStations = 1000;
  // The server when the list names none.
  static constexpr const char* kDefaultHost = "www.data.jma.go.jp";

  URLParam();

  // Reads the file beside the launcher (`path` empty) or the given one. Missing keys take their
  // defaults: without the file the list holds one station " " with the path " ".
  void Load(const std::string& path = std::string());
  // The path of `name`, or an empty text when the list has no such station.
  std::string GetURL(const std::string& name) const;
  // The server to connect to: HOST without its surrounding blanks, or kDefaultHost when empty.
  std::string GetServer() const;

  const std::map<std::string, std::string>& GetStations() const { return m_stations; }
  const std::string& GetHost() const { return m_host; }
  int GetCount() const { return m_count; }

 private:
  std::map<std::string, std::string> m_stations;
  std::string m_host;
  int m_count;
};
