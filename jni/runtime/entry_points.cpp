/*
 * The JNI entry points of the bridge that another family of natives
 * defines (the eval dispatcher; the qualifier natives are in jni/natives,
 * above this library). Until a family is linked in, the library refers to
 * its natives weakly, so that the exports check can tell an entry point
 * not built yet from one that is missing; a defined native takes the place
 * of the weak reference.
 */
#include <jni.h>

extern "C" {
void Java_com_vexo_qzsys_api_Proxy_eval() __attribute__((weak));
}

namespace {

__attribute__((used)) void (*const kFamilyEntryPoints[])() = {
    &Java_com_vexo_qzsys_api_Proxy_eval,
};

}  // namespace
