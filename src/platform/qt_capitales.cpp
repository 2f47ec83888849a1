#include "platform/qt_capitales.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QString>

namespace korv::platform {

int DepassementCapitales(const QFont& police, const QPaintDevice* appareil) {
    static constexpr char16_t kCapitales[] = u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C7\u00C8\u00C9\u00CA\u00CB"
                                             u"\u00CC\u00CD\u00CE\u00CF\u00D1\u00D2\u00D3\u00D4\u00D5\u00D6\u00D9"
                                             u"\u00DA\u00DB\u00DC\u00DD\u0160\u017D\u0178";
    // Asked for every cell and every run drawn: each font and resolution
    // is measured once for the process, whichever thread draws (a lock,
    // never contended in practice: one thread draws at a time).
    static std::mutex verrou;
    static std::unordered_map<QString, int> connus;
    const QString cle = police.key() + QLatin1Char('|') + QString::number(appareil ? appareil->logicalDpiY() : 0);
    {
        const std::lock_guard garde(verrou);
        if (const auto i = connus.find(cle); i != connus.end()) return i->second;
    }
    const QFontMetrics m = appareil ? QFontMetrics(police, appareil) : QFontMetrics(police);
    int haut = m.ascent();
    for (const char16_t c : std::u16string_view(kCapitales)) haut = std::max(haut, -m.boundingRect(QChar(c)).top());
    const std::lock_guard garde(verrou);
    connus.emplace(cle, haut - m.ascent());
    return haut - m.ascent();
}

}  // namespace korv::platform
