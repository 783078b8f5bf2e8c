/*
 * The XML library's reader framework reaching up to the definition
 * writer's element builders. The framework's view leaves the writer out,
 * so this does not compile; the layers check is fed this file as a source
 * of the framework's folder and must refuse it too. Never compiled.
 */
#include "writer/element_builders.h"
