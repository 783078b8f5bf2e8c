/*
 * The session core reaching up to the road to the server by a path from
 * its own folder: a quoted include is looked for beside the including file
 * first. The session's sources compile from its view's source folder, which
 * holds no sub-folder, so this does not compile; the layers check must
 * refuse it too. It is fed this file as a source of the session's folder.
 * Never compiled.
 */
#include "remote/remote_call.h"
