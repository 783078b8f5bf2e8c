/*
 * The codec probe of the in-server share's link check
 * (inserver_codec_probe.cpp) and its results.
 */
#ifndef QZ_TESTS_LINKCHECK_INSERVER_CODEC_PROBE_H
#define QZ_TESTS_LINKCHECK_INSERVER_CODEC_PROBE_H

#define QZ_PROBE_EXPORT __attribute__((visibility("default")))

enum {
  kProbeOk = 0,
  kProbeRefused = 1,               /* no context: the codec refused the record */
  kProbeEncodeWithoutContext = 2,  /* no context, yet the record was encoded */
  kProbeEncodeFailed = 3,
  kProbeDecodeFailed = 4,
  kProbeWrongBytes = 5,
  kProbeWrongRecord = 6,
  kProbeGuardsLeftRaised = 7,
};

#ifdef __cplusplus
extern "C" {
#endif
/* Runs the round trip with a host-made runtime context (withContext != 0)
 * or with none current. */
QZ_PROBE_EXPORT int QzInServerCodecProbe(int withContext);
#ifdef __cplusplus
}
#endif

#endif
