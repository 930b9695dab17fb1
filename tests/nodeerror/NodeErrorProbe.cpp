// Child program for the node-error box tests: makes one node error with the real Windows report.
//   nodeerror_probe.exe id-error   asks a command node for PARM_UNO: box, then exit code 1
//   nodeerror_probe.exe refusal    asks a command node for its size: box, then goes on (exit 7)
#include <cstring>

#include "CmdConst.h"
#include "CmdElem.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  cmdlib::CCmdElem node("name", "value", "", "", "Normal", "0", "");
  if (std::strcmp(argv[1], "id-error") == 0) {
    node.GetParmInt(PARM_UNO);
    return 3;  // never reached: the node ends the program
  }
  if (std::strcmp(argv[1], "refusal") == 0) return node.Size() == 0 ? 7 : 4;
  return 2;
}
