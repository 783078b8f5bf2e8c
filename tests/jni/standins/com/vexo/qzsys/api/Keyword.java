package com.vexo.qzsys.api;

/** Stand-in: a keyword of a keyword value. */
public class Keyword {
    private final int m_number;

    public Keyword(int number) { m_number = number; }

    public int getNumber() { return m_number; }
}
