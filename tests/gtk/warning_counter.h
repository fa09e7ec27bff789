/*
 * Installs GLib log handlers for warnings and criticals when it is built and removes them when it
 * is destroyed. Each message is recorded with its domain. One handler covers the default domain
 * and one covers each listed library domain, and they all feed the same list, which messages()
 * returns. The handlers hold this object's address, so it cannot be copied and must outlive any
 * code whose warnings it should catch.
 */
#pragma once
// Counts what GTK and GLib warn about while it lives: a window that a test opens must open
// without a complaint.

#include <string>
#include <utility>
#include <vector>

#include <glib.h>

namespace tivaro::gui::testing {

class WarningCounter {
public:
    WarningCounter()
    {
        handler_ = g_log_set_handler(nullptr, log_levels(), &WarningCounter::count, this);
        // A handler set for a null domain only receives messages without a domain, so each
        // library's domain needs its own handler.
        for (const char* domain : {"Gtk", "Gdk", "GLib-GObject", "GLib", "Pango", "GdkPixbuf"})
            domain_handlers_.emplace_back(domain,
                                          g_log_set_handler(domain, log_levels(), &WarningCounter::count, this));
    }
    ~WarningCounter()
    {
        g_log_remove_handler(nullptr, handler_);
        for (const auto& [domain, id] : domain_handlers_)
            g_log_remove_handler(domain.c_str(), id);
    }
    WarningCounter(const WarningCounter&) = delete;
    WarningCounter& operator=(const WarningCounter&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }

private:
    static GLogLevelFlags log_levels()
    {
        return static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
    }
    static void count(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer data)
    {
        // A null domain is recorded as an empty prefix, as in ": some message".
        static_cast<WarningCounter*>(data)->messages_.push_back(std::string(domain ? domain : "") + ": " + message);
    }

    guint handler_ = 0;
    std::vector<std::pair<std::string, guint>> domain_handlers_;
    std::vector<std::string> messages_;
};

}  // namespace tivaro::gui::testing
