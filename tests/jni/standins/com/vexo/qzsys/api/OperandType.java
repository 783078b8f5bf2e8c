package com.vexo.qzsys.api;

/** Stand-in: the kind of an operand (its tag). */
public class OperandType {
    private final int m_tag;

    public OperandType(int tag) { m_tag = tag; }

    public int toInt() { return m_tag; }
}
