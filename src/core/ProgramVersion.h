#pragma once
// The program's version, as the build names it (the CMake project version):
// what --version prints and the package carries.
const char* ProgramVersion();
