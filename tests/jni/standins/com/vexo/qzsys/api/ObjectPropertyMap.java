package com.vexo.qzsys.api;

/** Stand-in: the object properties of an active link, a list of PropInfo. */
public class ObjectPropertyMap extends java.util.ArrayList<Object> {
    private static final long serialVersionUID = 1L;
    public ObjectPropertyMap() {}
}
