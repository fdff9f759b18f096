#include "geometry/Matrix4.h"
