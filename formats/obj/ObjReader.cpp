// The OBJ reader's implementation (a header-only library), compiled once for the program.
#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>
