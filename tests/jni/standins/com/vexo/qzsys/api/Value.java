package com.vexo.qzsys.api;

/** Stand-in: a typed value. */
public class Value {
    private int m_type;

    public int getType() { return m_type; }
}
