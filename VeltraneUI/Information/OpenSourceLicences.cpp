#include "Information/OpenSourceLicences.h"

#include <utility>

namespace VeltraneUI::OpenSourceLicences {

Kind Entry::kind() const noexcept
{
    if (licence)
        return Kind::licensed;
    return id == "hko" ? Kind::authority : Kind::publicDomain;
}

const std::vector<Entry>& entries()
{
    static const std::vector<Entry> list{
        {"cnlunar", "cnlunar 0.2.4", "MIT", "Copyright (c) 2025 OPN48", "cnlunar"},
        {"xieji", "《欽定協紀辨方書》", std::nullopt, std::nullopt, "xieji"},
        {"hko", "香港天文台", std::nullopt, std::nullopt, "hko"},
        // The notices are those of the Debian packages' copyright files.
        {"qt6", "Qt 6", "LGPL-3.0", "Copyright 2016-2022 The Qt Company Ltd.", "qt6"},
        {"libical", "libical", "MPL-2.0 or LGPL-2.1",
         "Copyright 2006-2022 Eric Busboom, 2014-2022 Allen Winter", "libical"},
        {"libqrencode", "libqrencode", "LGPL-2.1", "Copyright (C) 2006-2017 Kentaro Fukuchi", "libqrencode"},
        {"libsecret", "libsecret", "LGPL-2.1",
         "Copyright Collabora Ltd, Red Hat Inc, Stef Walter, Josh Davis", "libsecret"},
        {"glib", "GLib", "LGPL-2.1",
         "Copyright 1995-2011 Peter Mattis, Spencer Kimball, Josh MacDonald, Sebastian Wilhelmi and others", "glib"},
        {"nlohmann-json", "JSON for Modern C++ (nlohmann/json)", "MIT", "Copyright 2013-2022 Niels Lohmann",
         "nlohmann-json"},
        {"date", "date (Howard Hinnant)", "MIT", "Copyright 2015 Howard Hinnant", "date"},
    };
    return list;
}

std::string_view mitTerms() noexcept
{
    return "Permission is hereby granted, free of charge, to any person obtaining a copy of this software and "
           "associated documentation files (the \"Software\"), to deal in the Software without restriction, "
           "including without limitation the rights to use, copy, modify, merge, publish, distribute, sublicense, "
           "and/or sell copies of the Software, and to permit persons to whom the Software is furnished to do so, "
           "subject to the following conditions:\n\n"
           "The above copyright notice and this permission notice shall be included in all copies or substantial "
           "portions of the Software.\n\n"
           "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT NOT "
           "LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN "
           "NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, "
           "WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE "
           "SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.";
}

std::optional<std::string> fullText(const Entry& entry)
{
    if (!entry.licence)
        return std::nullopt;
    const std::string& licence = *entry.licence;
    std::string text;
    const auto add = [&text](std::string_view part) {
        if (!text.empty())
            text += "\n\n";
        text += part;
    };
    if (licence == "MIT") {
        add("MIT License");
        if (entry.copyright)
            add(*entry.copyright);
        add(mitTerms());
    } else if (licence == "LGPL-2.1") {
        add(lgpl21Text());
    } else if (licence == "LGPL-3.0") {
        // The lesser licence is a set of permissions on top of the GPL, which must come with it.
        add(lgpl30Text());
        add(gpl30Text());
    } else if (licence == "MPL-2.0 or LGPL-2.1") {
        add(mpl20Text());
        add(lgpl21Text());
    } else {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string_view> entryForLibrary(std::string_view soname) noexcept
{
    static constexpr std::pair<std::string_view, std::string_view> prefixes[]{
        {"libQt6", "qt6"},          {"libical", "libical"},     {"libqrencode", "libqrencode"},
        {"libsecret-1", "libsecret"}, {"libdate-tz", "date"},   {"libglib-2.0", "glib"},
        {"libgobject-2.0", "glib"},   {"libgio-2.0", "glib"},
    };
    for (const auto& [prefix, id] : prefixes) {
        if (soname.starts_with(prefix))
            return id;
    }
    return std::nullopt;
}

} // namespace VeltraneUI::OpenSourceLicences
