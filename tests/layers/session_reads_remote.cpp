/*
 * The session core reaching up to the road to the server by a path from
 * its own folder: a quoted include is looked for beside the including file
 * first, where no view can leave the sub-folder out, so the layers check
 * must refuse it. It is fed this file as a source of the session's folder.
 * Never compiled.
 */
#include "remote/remote_call.h"
