// The calibration program.
#include "zentyrcal/ProgramMain.h"

int main(int argc, char** argv) { return zentyr::program::runProgram(argc, argv); }
