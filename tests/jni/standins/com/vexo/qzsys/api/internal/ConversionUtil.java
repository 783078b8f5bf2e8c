package com.vexo.qzsys.api.internal;

/** Stand-in: unboxing; an object of the wrong class throws. */
public class ConversionUtil {
    public ConversionUtil() {}

    public static boolean getBooleanValue(Object o) { return ((Boolean) o).booleanValue(); }
    public static char getCharValue(Object o) { return ((Character) o).charValue(); }
    public static byte getByteValue(Object o) { return ((Number) o).byteValue(); }
    public static short getShortValue(Object o) { return ((Number) o).shortValue(); }
    public static int getIntValue(Object o) { return ((Number) o).intValue(); }
    public static long getLongValue(Object o) { return ((Number) o).longValue(); }
    public static float getFloatValue(Object o) { return ((Number) o).floatValue(); }
    public static double getDoubleValue(Object o) { return ((Number) o).doubleValue(); }
    public static String getStringValue(Object o) { return (String) o; }
}
