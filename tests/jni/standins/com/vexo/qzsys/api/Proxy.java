package com.vexo.qzsys.api;

/** Stand-in: a client session of the bridge. */
public class Proxy {
    private long m_sessionId;
    private long m_lastUsedTime;

    public Proxy() {}

    public long getSessionId() { return m_sessionId; }
    public void setSessionId(long id) { m_sessionId = id; }
    public void setLastUsedTime(long time) { m_lastUsedTime = time; }
    public long getLastUsedTime() { return m_lastUsedTime; }
    /** Starts a client session; its handle goes to m_sessionId and is returned. */
    public native long QZInitialization() throws QZException;
    /** Ends the session; the user (may be null) receives the last status. */
    public native long QZTermination(QZServerUser user) throws QZException;
}
