#include "geometry/Vector.h"
