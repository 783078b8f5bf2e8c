/*
 * The bridge's runtime reaching up to the object peers by a header's bare
 * path, which the runtime's include folders find. The layers check is fed
 * this file as a source of the runtime's folder and must refuse it. Never
 * compiled.
 */
#include "objects/list_items.h"
