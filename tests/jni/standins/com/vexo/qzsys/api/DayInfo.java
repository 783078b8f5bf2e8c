package com.vexo.qzsys.api;

/** Stand-in: a day schedule. */
public class DayInfo {
    private long m_monthday;
    private long m_weekday;
    private long m_hourmask;
    private long m_minute;

    public DayInfo() {}
    public DayInfo(long monthday, long weekday, long hourmask, long minute) {
        m_monthday = monthday;
        m_weekday = weekday;
        m_hourmask = hourmask;
        m_minute = minute;
    }

    public long getHourmask() { return m_hourmask; }
    public long getMinute() { return m_minute; }
    public long getMonthday() { return m_monthday; }
    public long getWeekday() { return m_weekday; }
    public void setHourmask(long v) { m_hourmask = v; }
    public void setMinute(long v) { m_minute = v; }
    public void setMonthday(long v) { m_monthday = v; }
    public void setWeekday(long v) { m_weekday = v; }
}
