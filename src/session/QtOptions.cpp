#include "session/QtOptions.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace {

// How an option of Qt's takes its value, as Qt's application objects read them.
enum class EValue {
    kNone,          // -reverse
    kNext,          // -platform offscreen
    kNextOrJoined,  // -style Fusion, -style=Fusion
};

struct SQtOption {
    const char* pszName;
    EValue eValue;
};

// Those that QGuiApplication, QApplication and the X11 platform plugin take off the command
// line.
constexpr SQtOption kQtOptions[] = {
    {"platform", EValue::kNext},
    {"platformpluginpath", EValue::kNext},
    {"platformtheme", EValue::kNext},
    {"plugin", EValue::kNext},
    {"qwindowgeometry", EValue::kNext},
    {"qwindowicon", EValue::kNext},
    {"qwindowtitle", EValue::kNext},
    {"session", EValue::kNext},
    {"display", EValue::kNext},
    {"geometry", EValue::kNext},
    {"title", EValue::kNext},
    {"icon", EValue::kNext},
    {"name", EValue::kNext},
    {"visual", EValue::kNext},
    {"style", EValue::kNextOrJoined},
    {"stylesheet", EValue::kNextOrJoined},
    {"qmljsdebugger", EValue::kNextOrJoined},
    {"reverse", EValue::kNone},
    {"widgetcount", EValue::kNone},
    {"testability", EValue::kNone},
    {"nograb", EValue::kNone},
    {"dograb", EValue::kNone},
};

// Qt's option `strArgument` is, and whether its value is the next argument; none when it is
// not one of Qt's.
const SQtOption* Find(const QString& strArgument, bool& bValueFollows)
{
    if (!strArgument.startsWith('-')) {
        return nullptr;
    }
    const QString strWord = strArgument.mid(strArgument.startsWith("--") ? 2 : 1);
    const qsizetype nEquals = strWord.indexOf('=');
    const QString strName = nEquals < 0 ? strWord : strWord.left(nEquals);
    const auto* pOption = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                       [&strName](const SQtOption& option) {
                                           return strName == QLatin1String(option.pszName);
                                       });
    if (pOption == std::end(kQtOptions)) {
        return nullptr;
    }
    // Spellings Qt does not read are left to the program's parser, which refuses them.
    const bool bJoined = nEquals >= 0;
    const EValue eValue = pOption->eValue;
    if (bJoined && eValue != EValue::kNextOrJoined) {
        return nullptr;
    }
    bValueFollows = !bJoined && eValue != EValue::kNone;
    return pOption;
}

}  // namespace

CQtOptions::SSplit CQtOptions::Split(const QStringList& arguments)
{
    SSplit split;
    qsizetype i = 0;
    if (!arguments.isEmpty()) {
        split.own << arguments.first();
        i = 1;
    }
    for (; i < arguments.size(); ++i) {
        const QString& strArgument = arguments[i];
        if (strArgument == "--") {
            split.own << arguments.mid(i);
            break;
        }
        bool bValueFollows = false;
        const SQtOption* pOption = Find(strArgument, bValueFollows);
        if (pOption == nullptr) {
            split.own << strArgument;
            continue;
        }
        split.qt << QString("-") + pOption->pszName;
        // Qt takes a missing value at the end as none.
        if (bValueFollows) {
            ++i;
        }
    }
    return split;
}
