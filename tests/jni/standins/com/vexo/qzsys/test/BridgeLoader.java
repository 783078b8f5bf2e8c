package com.vexo.qzsys.test;

/**
 * Loads a library for the classes of the application class loader, as a
 * Java program's own System.load does: the virtual machine then binds the
 * natives of com.vexo.qzsys.api to it (a System.load made through JNI,
 * with no Java caller, serves only the boot class loader).
 */
public final class BridgeLoader {
    private BridgeLoader() {}

    public static void load(String path) { System.load(path); }

    /** A native that does nothing: the cost of a JNI call, for comparison. */
    public static native void empty(Object proxy);

    /** The same native, called from Java. */
    public static void callEmpty(Object proxy) { empty(proxy); }
}
