#include "ortak.h"
