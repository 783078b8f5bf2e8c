/*
 * Field limits, display instances, mappings and form information through
 * the object peers.
 */
#include "object_cases.h"

namespace {

TEST(ObjectForms, Placeholder) {}

}  // namespace
