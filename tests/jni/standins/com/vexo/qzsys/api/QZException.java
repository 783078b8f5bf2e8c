package com.vexo.qzsys.api;

import java.util.List;

/** Stand-in: the exception of the direct natives. */
@SuppressWarnings("serial")
public class QZException extends Exception {
    private List<Object> m_lastStatus;

    public QZException() {}
    public QZException(List<Object> status) { m_lastStatus = status; }
    public QZException(int type, int number) { super(type + " " + number); }

    public List<Object> getLastStatus() { return m_lastStatus; }
    public void setLastStatus(List<Object> status) { m_lastStatus = status; }
}
