// Texts made from files dropped on a panel: the option a command runs with, the dialog's list
// and button label, and where the dialog opens.
#pragma once

#include <string>
#include <vector>

#include "Geometry.h"

// Results of the dropped-file dialog.
constexpr int DROP_OPEN = 0;       // run the command with the files (button 3)
constexpr int DROP_ADDBUTTON = 1;  // add the files as buttons (button 1)
constexpr int DROP_CANCEL = 2;     // nothing (button 2, Esc, the close box)

namespace launcherlogic {

// The path as it goes on a command line: enclosed in double quotes when it contains a blank,
// otherwise unchanged. The dropped path list itself keeps plain paths, so a dropped file becomes a
// button whose Value is the plain path.
std::string QuotedIfBlank(const std::string& path);

// The option text a command runs with when files are dropped on it: its own option followed, for
// every path in order, by one blank and the path, quoted where it contains a blank. Option "/x"
// with D:\My Files\a.txt and D:\b.txt gives: /x "D:\My Files\a.txt" D:\b.txt
std::string OptionWithDroppedPaths(const std::string& option,
                                   const std::vector<std::string>& paths);

// The text of the dialog's path list (edit 1007): every path followed by "\r\n".
std::string DroppedPathsText(const std::vector<std::string>& paths);

// The label of the dialog's run button: the command's name followed by "から開く", every "&" of
// the name doubled so that the button shows it as it is.
std::string DropOpenLabel(const std::string& commandName);

// The dialog's top-left corner: at the cursor; when its right edge would lie beyond the desktop's
// right edge, x = desktop.right - width; the same for the bottom.
Point PlaceDropDialog(Point cursor, const Size& dialog, const Rect& desktop);

}  // namespace launcherlogic
