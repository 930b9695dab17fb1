// How a path the system gives in UTF-16 (a listing, a shortcut's target, a drop, a picker) is
// kept in the ANSI code page: its exact form, else its short (8.3) form, never a best-fit
// look-alike, which would name another file or none.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ModuleNameChoice.h"

// `wide` in the ANSI code page when every character has its own form there: the conversion
// neither best-fits nor substitutes, and converting back gives the same text. False otherwise.
bool ToCodePageExactly(const std::wstring& wide, std::string* bytes);

// `text` (code page) in UTF-16; empty when the code page cannot read it.
std::wstring WideFromCodePage(const std::string& text);

// `wide` as the code page best shows it, for a menu's or a button's text only: a character it
// cannot hold may become a look-alike or "?". Never a name to store, open or run.
std::string DisplayText(const std::wstring& wide);

// The short (8.3) form the system gives `path`, or empty when it gives none.
std::wstring ShortPathOf(const std::wstring& path);

// The name under which the ANSI file calls reach the file `path`: the exact name, else the exact
// short name, else none (kNone, the name empty).
ModuleNameChoice CodePagePathOf(const std::wstring& path);

// Lists the folder search `pattern` (a name in the code page whose last part may hold wildcards)
// through the wide calls. `visit` gets each entry with its name (no folder) in the code page: the
// exact long name, else the exact short one; an entry with neither is left out, as the ANSI calls
// could reach it only under a look-alike. False when the search found nothing or failed.
bool ListFolder(const std::string& pattern,
                const std::function<void(const WIN32_FIND_DATAW& entry, const std::string& name)>&
                    visit);
