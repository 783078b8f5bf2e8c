/*
 * The steps between versions 10 and 7. They list no procedure yet: every
 * stub and record passes them unchanged. Beside them the lookup of every
 * step by version (the steps between 11 and 10 are in step_10.cpp).
 */
#include "mapping/mapping_internal.h"

using qz::mapping::PassStep;

void *QZMapArgumentToVersion9(QzStubFn *, void *request) { return PassStep(request); }
void *QZMapArgumentToVersion8(QzStubFn *, void *request) { return PassStep(request); }
void *QZMapArgumentToVersion7(QzStubFn *, void *request) { return PassStep(request); }

void *QZMapResponseFromVersion7(QzStubFn *, void *reply) { return PassStep(reply); }
void *QZMapResponseFromVersion8(QzStubFn *, void *reply) { return PassStep(reply); }
void *QZMapResponseFromVersion9(QzStubFn *, void *reply) { return PassStep(reply); }

namespace {

constexpr QZULong32 kFirstStepVersion = 7;
const QzMapStep kArgumentSteps[] = {QZMapArgumentToVersion7,  QZMapArgumentToVersion8,
                                    QZMapArgumentToVersion9,  QZMapArgumentToVersion10,
                                    QZMapArgumentToVersion11, QZMapArgumentToVersion12,
                                    QZMapArgumentToVersion13};
const QzMapStep kResponseSteps[] = {QZMapResponseFromVersion7,  QZMapResponseFromVersion8,
                                    QZMapResponseFromVersion9,  QZMapResponseFromVersion10,
                                    QZMapResponseFromVersion11, QZMapResponseFromVersion12,
                                    QZMapResponseFromVersion13};
constexpr QZULong32 kStepCount = sizeof(kArgumentSteps) / sizeof(kArgumentSteps[0]);

}  // namespace

namespace qz::mapping {

QzMapStep QZMapArgumentStep(QZULong32 version) {
  QZULong32 index = version - kFirstStepVersion;
  return version >= kFirstStepVersion && index < kStepCount ? kArgumentSteps[index] : nullptr;
}

QzMapStep QZMapResponseStep(QZULong32 version) {
  QZULong32 index = version - kFirstStepVersion;
  return version >= kFirstStepVersion && index < kStepCount ? kResponseSteps[index] : nullptr;
}

}  // namespace qz::mapping
