/*
 * Entry point of the faculty-level program, running the shared program body.
 */
#include "app/application.h"

int main(int argc, char** argv) { return app::runProgram(argc, argv, store::LevelId::Faculty); }
