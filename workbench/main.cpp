// workbench: one drawing, the suite's tools run on it one after another, with undo.
#include "common/app/workbench_runner.h"
#include "workbench/workbench_tools.h"

int main(int argc, char** argv) { return cad::runWorkbench(workbench::SuiteTools(), argc, argv); }
