package com.vantelo.util;

import java.util.ArrayList;
import java.util.List;

// Test stand-in for the phone's consent class: the country is set by the test ("throw" makes
// the getter throw), and opened pages are recorded.
public class GdprManager {
    public static String country = "";
    private static final List<String> opened = new ArrayList<>();

    public static String gdpr_getCountry() {
        if ("throw".equals(country)) throw new IllegalStateException("no telephony");
        return country;
    }

    public static void gdpr_openUrl(String url) { opened.add(url); }

    public static void setCountry(String value) { country = value; }

    public static String takeOpened() {
        String all = String.join("\n", opened);
        opened.clear();
        return all;
    }
}
