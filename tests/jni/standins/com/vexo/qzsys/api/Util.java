package com.vexo.qzsys.api;

/**
 * Stand-in (optional class): names the encoding texts cross the bridge in,
 * from the system property "qz.encoding" (default UTF-8).
 */
public class Util {
    public static String getConvertedEncoding() { return System.getProperty("qz.encoding", "UTF-8"); }
}
