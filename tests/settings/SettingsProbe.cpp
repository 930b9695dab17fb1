// Runs the settings store, the data-file list and GetModuleDir from the program folder it was
// copied into, and writes what they answered to the file named by its second argument.
//
//   settings_probe.exe load  OUT          load, then dump every value
//   settings_probe.exe save  OUT          load, save, dump
//   settings_probe.exe fresh OUT          save a never-loaded object, dump it
//   settings_probe.exe odd   OUT          load, set over-long texts and a line break, save, dump
//   settings_probe.exe put   OUT VALUES   load, set the texts VALUES names, save, dump; VALUES
//                                         holds lines "KEY HEX": a text key and its value's bytes
//   settings_probe.exe dir   OUT          GetModuleDir
//   settings_probe.exe list  OUT [find:NAME | add:NAME]...
#include "DataFileList.h"
#include "ModuleHelpers.h"
#include "Parm.h"
#include "ParmId.h"
#include "ParmTable.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Sets each text the file `path` names (lines "KEY HEX"); false for a line it cannot read.
bool PutTexts(const char* path, CParm* parm) {
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  std::string lines;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
    lines.append(chunk, got);
  std::fclose(file);
  for (std::size_t at = 0; at < lines.size();) {
    std::size_t end = lines.find('\n', at);
    if (end == std::string::npos) end = lines.size();
    const std::string line = lines.substr(at, end - at);
    at = end + 1;
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return false;
    const std::string key = line.substr(0, blank);
    std::string value;
    for (std::size_t i = blank + 1; i + 1 < line.size(); i += 2) {
      value += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
    }
    int id = -1;
    for (const ParmEntry& row : kParmTable) {
      if (row.type == ParmType::Text && key == row.key) id = row.id;
    }
    if (id < 0) return false;
    parm->SetParmString(id, value);
  }
  return true;
}

std::string Dump(const CParm& parm) {
  std::string out = "PosX=" + std::to_string(parm.GetPosX()) + "\n";
  out += "PosY=" + std::to_string(parm.GetPosY()) + "\n";
  for (const ParmEntry& row : kParmTable) {
    out += row.key;
    out += "=";
    out += row.type == ParmType::Int ? std::to_string(parm.GetParmInt(row.id))
                                     : parm.GetParmString(row.id);
    out += "\n";
  }
  return out;
}

std::string DumpList(const CDataFileList& list) {
  std::string out;
  for (auto it = list.Begin(); it != list.End(); ++it) out += "name=" + *it + "\n";
  out += "current=" + list.GetCurrentName() + "\n";
  out += "path=" + list.GetCurrentPath() + "\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string command = argv[1];
  std::string out;
  if (command == "load" || command == "save" || command == "odd" || command == "put") {
    CParm parm;
    parm.Load();
    if (command == "put" && (argc < 4 || !PutTexts(argv[3], &parm))) return 2;
    if (command == "odd") {
      std::string japanese;
      for (int i = 0; i < 150; ++i) japanese += "表";
      parm.SetParmString(IDS_SPANELBITMAP, std::string(300, 'a'));
      parm.SetParmString(IDS_SCAPTIONBITMAP, japanese);
      parm.SetParmString(IDS_SCAPTIONPLUGIN, "Plug\r\nIDS_SCOMDFILE=evil.dat");
    }
    if (command != "load") parm.Save();
    out = Dump(parm);
  } else if (command == "fresh") {
    CParm parm;
    parm.Save();
    out = Dump(parm);
  } else if (command == "dir") {
    out = GetModuleDir();
  } else if (command == "list") {
    CDataFileList list;
    out = "count=" + std::to_string(list.Load()) + "\n" + DumpList(list);
    for (int i = 3; i < argc; ++i) {
      const std::string op = argv[i];
      if (op.compare(0, 5, "find:") == 0) {
        out += op + " -> " + std::to_string(list.Find(op.substr(5))) + "\n";
      } else if (op.compare(0, 4, "add:") == 0) {
        out += op + " -> " + (list.Add(op.substr(4)) ? "true" : "false") + "\n";
      } else {
        return 2;
      }
      out += DumpList(list);
    }
  } else {
    return 2;
  }
  FILE* file = std::fopen(argv[2], "wb");
  if (!file) return 3;
  std::fwrite(out.data(), 1, out.size(), file);
  std::fclose(file);
  return 0;
}
