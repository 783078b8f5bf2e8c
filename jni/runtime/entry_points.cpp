/*
 * The JNI entry points of the bridge that other families of natives
 * define (the qualifier natives, the eval dispatcher). Until a family is
 * linked in, the library refers to its natives weakly, so that the exports
 * check can tell an entry point not built yet from one that is missing; a
 * defined native takes the place of the weak reference.
 */
#include <jni.h>

extern "C" {
void Java_com_vexo_qzsys_api_Proxy_QZGetQualifier() __attribute__((weak));
void Java_com_vexo_qzsys_api_Proxy_QZGetQualifierString() __attribute__((weak));
void Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification() __attribute__((weak));
void Java_com_vexo_qzsys_api_Proxy_eval() __attribute__((weak));
}

namespace {

__attribute__((used)) void (*const kFamilyEntryPoints[])() = {
    &Java_com_vexo_qzsys_api_Proxy_QZGetQualifier,
    &Java_com_vexo_qzsys_api_Proxy_QZGetQualifierString,
    &Java_com_vexo_qzsys_api_QZQualifierHelper_parseQualification,
    &Java_com_vexo_qzsys_api_Proxy_eval,
};

}  // namespace
