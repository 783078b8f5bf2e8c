/*
 * The lookup of every step by version: the steps between 11 and 10 are
 * in step_10.cpp, those of versions 9 to 7 in step_9.cpp, step_8.cpp,
 * step_7.cpp and reply_7.cpp to reply_9.cpp.
 */
#include "mapping/mapping_internal.h"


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
