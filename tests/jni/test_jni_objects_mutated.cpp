/*
 * Object peers over stand-ins that lack a member in a few classes.
 */
#include "object_cases.h"

namespace {

TEST(Mutated, Placeholder) {}

}  // namespace
