/*
 * The steps between versions 12 and 7. They list no procedure yet: every
 * stub and record passes them unchanged.
 */
#include "mapping/mapping_internal.h"

using qz::mapping::PassStep;

void *QZMapArgumentToVersion11(QzStubFn *, void *request) { return PassStep(request); }
void *QZMapArgumentToVersion10(QzStubFn *, void *request) { return PassStep(request); }
void *QZMapArgumentToVersion9(QzStubFn *, void *request) { return PassStep(request); }
void *QZMapArgumentToVersion8(QzStubFn *, void *request) { return PassStep(request); }
void *QZMapArgumentToVersion7(QzStubFn *, void *request) { return PassStep(request); }

void *QZMapResponseFromVersion7(QzStubFn *, void *reply) { return PassStep(reply); }
void *QZMapResponseFromVersion8(QzStubFn *, void *reply) { return PassStep(reply); }
void *QZMapResponseFromVersion9(QzStubFn *, void *reply) { return PassStep(reply); }
void *QZMapResponseFromVersion10(QzStubFn *, void *reply) { return PassStep(reply); }
void *QZMapResponseFromVersion11(QzStubFn *, void *reply) { return PassStep(reply); }
