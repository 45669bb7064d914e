package com.vantelo.util;

// A consent class of an older host: it cannot tell the country, and its page opener takes no text.
public class GdprManagerWithoutCountry {
    public static int opened = 0;

    public static void gdpr_openUrl() { ++opened; }
}
