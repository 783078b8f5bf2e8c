package com.vexo.qzsys.api;

import java.util.List;

/**
 * Stand-in: the per-call context (the bridge reads its fields directly).
 * The seven get-multiple answers start unknown (-1).
 */
@SuppressWarnings("unused")
public class QZServerUser {
    private long m_cacheId;
    private Timestamp m_operationTime;
    private String m_user;
    private String m_password;
    private String m_authentication;
    private String m_timeZone;
    private String m_customDateFormat;
    private String m_customTimeFormat;
    private String m_server;
    private int m_port;
    private List<Object> m_lastStatus;
    private boolean m_adminFlag;
    private boolean m_subAdminFlag;
    private boolean m_customFlag;
    private LoggingInfo m_loggingInfo;
    private IQZServerLogInterface m_logInterface;
    private int m_isGetMultipleFieldSupported = -1;
    private int m_isGetMultipleActlinkSupported = -1;
    private int m_isGetMultipleEscalationsSupported = -1;
    private int m_isGetMultipleFiltersSupported = -1;
    private int m_isGetMultipleContainersSupported = -1;
    private int m_isGetMultipleCharMenusSupported = -1;
    private int m_isGetMultipleVuisSupported = -1;
    private String m_versionString;
    private String m_locale;

    public QZServerUser() {}
    public QZServerUser(String user, String password, String server, String locale) {
        m_user = user;
        m_password = password;
        m_server = server;
        m_locale = locale;
    }

    public void setLastStatus(List<Object> status) { m_lastStatus = status; }
}
