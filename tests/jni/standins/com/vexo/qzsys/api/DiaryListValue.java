package com.vexo.qzsys.api;

/** Stand-in: a change diary. */
public class DiaryListValue {
    private final String m_text;

    public DiaryListValue(String text) { m_text = text; }

    @Override
    public String toString() { return m_text; }
}
