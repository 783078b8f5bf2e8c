package com.vexo.qzsys.api;

import java.util.Date;

/** Stand-in: seconds since the epoch. */
public class Timestamp implements Cloneable {
    private long m_timestamp;

    public Timestamp() {}
    public Timestamp(long seconds) { m_timestamp = seconds; }
    public Timestamp(Date date) { setValue(date); }

    public long toLong() { return m_timestamp; }
    public void setValue(long seconds) { m_timestamp = seconds; }
    public void setValue(Timestamp other) { m_timestamp = other == null ? 0 : other.m_timestamp; }
    public void setValue(Date date) { m_timestamp = date == null ? 0 : date.getTime() / 1000; }
    public long getValue() { return m_timestamp; }
    public Date toDate() { return new Date(m_timestamp * 1000); }

    @Override
    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            throw new IllegalStateException(e);
        }
    }
    @Override
    public String toString() { return Long.toString(m_timestamp); }
}
