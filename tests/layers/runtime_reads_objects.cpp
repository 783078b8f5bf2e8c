/*
 * The bridge's runtime reaching up to the object peers by a path from the
 * bridge's folder. The runtime's view leaves the peers out, so this does not
 * compile; the layers check is fed this file as a source of the runtime's
 * folder and must refuse it too. Never compiled.
 */
#include "objects/list_items.h"
