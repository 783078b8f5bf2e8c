#include "variant_cases.h"
