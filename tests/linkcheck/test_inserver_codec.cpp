/*
 * The in-server share runs its codecs without a session: a guarded record's
 * round trip with a context the host made (code sets converted outside the
 * guard, bytes kept inside it, the guard counters back at zero) and, with no
 * context at all, a refused record instead of a silent success.
 */
#include <gtest/gtest.h>

#include "linkcheck/inserver_codec_probe.h"

TEST(InServerCodec, RoundTripWithAHostMadeContext) {
  EXPECT_EQ(QzInServerCodecProbe(1), kProbeOk);
}

TEST(InServerCodec, NoContextRefusesTheRecord) {
  EXPECT_EQ(QzInServerCodecProbe(0), kProbeRefused);
  // And a context made afterwards still works.
  EXPECT_EQ(QzInServerCodecProbe(1), kProbeOk);
}
