#include "platform/qt/DialogBuilder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "platform/qt/QtText.h"

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

QString TextOf(const ControlTemplate& row) {
    return row.text ? FromSjis(std::string(row.text)) : QString();
}

QWidget* MakeStatic(const ControlTemplate& row, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(TextOf(row));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap((row.style & CS_NOWRAP) == 0);
    if (row.style & CS_SUNKEN) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
        // A framed label indents from its aligned edges; from the top that pushes the text out
        // of a one-line box, so centre it vertically and indent only from the left. The box holds
        // one line: a wrapped text would show the cut halves of two, so a long text runs on in
        // one line and is clipped at the frame.
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setIndent(2);
        label->setWordWrap(false);
    }
    return label;
}

// Set on a radio group that is one tab stop (its first button has CS_TABSTOP).
constexpr char kGroupTabStop[] = "groupTabStop";

// The tab stop of a radio group is its checked button, or the first enabled one when none is
// checked, as on every desktop; a group without CS_TABSTOP has none. The arrow keys move between
// the buttons of a group all the same.
void PlaceRadioTabStop(QButtonGroup* group) {
    if (group == nullptr) {
        return;
    }
    QAbstractButton* stop = nullptr;
    if (group->property(kGroupTabStop).toBool()) {
        stop = group->checkedButton();
        if (stop == nullptr || !stop->isEnabled()) {
            stop = nullptr;
            for (QAbstractButton* button : group->buttons()) {
                if (button->isEnabled()) {
                    stop = button;
                    break;
                }
            }
        }
    }
    for (QAbstractButton* button : group->buttons()) {
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// A radio button that keeps its group's tab stop where PlaceRadioTabStop puts it: the toolkit
// would make whichever button gets the focus the tab stop.
class TemplateRadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void focusInEvent(QFocusEvent* event) override {
        QRadioButton::focusInEvent(event);
        PlaceRadioTabStop(group());
    }
    void changeEvent(QEvent* event) override {
        QRadioButton::changeEvent(event);
        if (event->type() == QEvent::EnabledChange) {
            PlaceRadioTabStop(group());
        }
    }
};

QWidget* MakeListView(QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(0);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(true);
    list->header()->setSectionsMovable(false);
    list->header()->setStretchLastSection(false);
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return list;
}

QWidget* MakeIcon(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    return label;
}

// Whether the kind takes keyboard focus through the Tab key unless told otherwise.
bool IsTabStopByDefault(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton:
        case ControlKind::CheckBox:
        case ControlKind::Edit:
        case ControlKind::ListView:
        case ControlKind::ComboBox:
            return true;
        default:
            return false;
    }
}

QWidget* MakeControl(const ControlTemplate& row, QWidget* parent) {
    switch (row.kind) {
        case ControlKind::Static:
            return MakeStatic(row, parent);
        case ControlKind::PushButton:
            return new QPushButton(TextOf(row), parent);
        case ControlKind::DefPushButton: {
            auto* button = new QPushButton(TextOf(row), parent);
            button->setDefault(true);
            return button;
        }
        case ControlKind::CheckBox:
            return new QCheckBox(TextOf(row), parent);
        case ControlKind::RadioButton:
            return new TemplateRadioButton(TextOf(row), parent);
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(parent);
            edit->setText(TextOf(row));
            return edit;
        }
        case ControlKind::ListView:
            return MakeListView(parent);
        case ControlKind::GroupBox: {
            auto* box = new QGroupBox(TextOf(row), parent);
            // Like the Windows group box: a frame only, which clicks go through (one that holds
            // radio buttons takes them in: see ContainerOf).
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            box->setFocusPolicy(Qt::NoFocus);
            return box;
        }
        case ControlKind::Icon:
            return MakeIcon(parent);
        case ControlKind::ComboBox:
            return new QComboBox(parent);
    }
    return new QWidget(parent);
}

bool Contains(const ControlTemplate& outer, const ControlTemplate& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
           inner.y + inner.cy <= outer.y + outer.cy;
}

// The titled group box whose frame holds a radio button, or -1: the box becomes the buttons'
// parent, so that a screen reader says the box's title with them.
int ContainerOf(const DialogTemplate& tmpl, std::size_t index) {
    const ControlTemplate& row = tmpl.controls[index];
    if (row.kind != ControlKind::RadioButton) {
        return -1;
    }
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        const ControlTemplate& box = tmpl.controls[i];
        if (box.kind == ControlKind::GroupBox && box.text != nullptr && *box.text != '\0' &&
            Contains(box, row)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The Japanese face installed here, or an empty name.
QString JapaneseFace() {
    static const QString face = [] {
        for (const QString& candidate :
             {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")}) {
            if (QFontDatabase::hasFamily(candidate)) {
                return candidate;
            }
        }
        return QString();
    }();
    return face;
}

// The templates name a Windows font that Linux rarely has. Asked for a family it lacks, Qt
// searches fontconfig's fallback chain for every script it meets; naming the installed Japanese
// font outright gives the same face without those searches.
QString InstalledFamily(const QString& family) {
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.cend()) {
        return *known;
    }
    const QString installed =
        QFontDatabase::hasFamily(family) || JapaneseFace().isEmpty() ? family : JapaneseFace();
    resolved.insert(family, installed);
    return installed;
}

}  // namespace

DialogUnits DialogUnits::ForFont(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits units;
    units.baseX = (width / 26 + 1) / 2;
    units.baseY = metrics.height();
    if (units.baseX <= 0 || units.baseY <= 0) {
        units = DialogUnits{};
    }
    return units;
}

int DialogUnits::ToPixelsX(int dlu) const {
    return MulDiv(dlu, baseX, 4);
}
int DialogUnits::ToPixelsY(int dlu) const {
    return MulDiv(dlu, baseY, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    const int left = ToPixelsX(x);
    const int top = ToPixelsY(y);
    return QRect(left, top, ToPixelsX(x + cx) - left, ToPixelsY(y + cy) - top);
}

QSize DialogUnits::ToPixels(int cx, int cy) const {
    return QSize(ToPixelsX(cx), ToPixelsY(cy));
}

QButtonGroup* BuiltDialog::RadioGroupOf(int id) const {
    QWidget* control = Control(id);
    for (QButtonGroup* group : radioGroups) {
        for (QAbstractButton* button : group->buttons()) {
            if (button == control) {
                return group;
            }
        }
    }
    return nullptr;
}

QFont DialogFont(const DialogTemplate& tmpl) {
    const QString family = FromSjis(std::string(tmpl.fontName ? tmpl.fontName : ""));
    QFont font(InstalledFamily(family));
    font.setPointSize(tmpl.fontPointSize > 0 ? tmpl.fontPointSize : 9);
    // As the window's text is drawn, so that both share one set of glyphs.
    font.setHintingPreference(QApplication::font().hintingPreference());
    return font;
}

void UseFormFaceWithoutDesktopFont() {
    // Qt's own default when the desktop names no font. It is a generic name that fontconfig
    // resolves anew for each script of a text: Latin from one face, kanji and kana from whichever
    // Japanese face ranks first, each time after sorting every installed font.
    QFont font = QApplication::font();
    if (font.family() != QLatin1String("Sans Serif") || JapaneseFace().isEmpty()) {
        return;  // the desktop's choice stays
    }
    font.setFamily(JapaneseFace());
    // Nor has such a desktop chosen a hinting. Unhinted, as Qt draws on macOS, each glyph's first
    // use skips FreeType's auto-hinter, which measures and draws every kanji twice over.
    font.setHintingPreference(QFont::PreferNoHinting);
    QApplication::setFont(font);
}

BuiltDialog BuildDialog(const DialogTemplate& tmpl, QWidget* parent) {
    const QFont font = DialogFont(tmpl);
    parent->setFont(font);

    BuiltDialog built;
    built.units = DialogUnits::ForFont(font);

    // Group boxes that hold radio buttons come first, to be their parents.
    std::map<int, QWidget*> containers;
    std::vector<int> boxOf(tmpl.controls.size());
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        const int box = boxOf[i] = ContainerOf(tmpl, i);
        if (box >= 0 && containers.count(box) == 0) {
            QWidget* made = MakeControl(tmpl.controls[box], parent);
            made->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            containers[box] = made;
        }
    }

    QButtonGroup* radioRun = nullptr;
    QWidget* previousTabStop = nullptr;
    int order = 0;
    for (const ControlTemplate& row : tmpl.controls) {
        const auto found = containers.find(order);
        const int box = boxOf[static_cast<std::size_t>(order)];
        QWidget* container = box >= 0 ? containers.at(box) : parent;
        QWidget* control = found != containers.end() ? found->second : MakeControl(row, container);
        control->setObjectName(row.id >= 0 ? QStringLiteral("ctl%1").arg(row.id)
                                           : QStringLiteral("row%1").arg(order));
        QRect place = built.units.ToPixels(row.x, row.y, row.cx, row.cy);
        if (container != parent) {
            const ControlTemplate& frame = tmpl.controls[static_cast<std::size_t>(box)];
            place.translate(-built.units.ToPixelsX(frame.x), -built.units.ToPixelsY(frame.y));
        }
        control->setGeometry(place);
        if (row.kind == ControlKind::Icon) {
            control->resize(32, 32);
        }

        bool tabStop = IsTabStopByDefault(row.kind) || (row.style & CS_TABSTOP);
        if (row.kind == ControlKind::RadioButton) {
            if (!radioRun) {
                radioRun = new QButtonGroup(parent);
                radioRun->setExclusive(true);
                radioRun->setObjectName(QStringLiteral("radios%1").arg(order));
                radioRun->setProperty(kGroupTabStop, (row.style & CS_TABSTOP) != 0);
                QObject::connect(radioRun, &QButtonGroup::idToggled, radioRun,
                                 [radioRun] { PlaceRadioTabStop(radioRun); });
                built.radioGroups.push_back(radioRun);
            }
            radioRun->addButton(static_cast<QRadioButton*>(control), row.id);
            // Every button of a group with a tab stop takes the group's place in the chain;
            // the focus policies say which one Tab reaches.
            tabStop = radioRun->property(kGroupTabStop).toBool();
        } else {
            radioRun = nullptr;
        }

        if (row.kind == ControlKind::GroupBox) {
            control->lower();
        }

        if (row.kind != ControlKind::GroupBox && row.kind != ControlKind::Static &&
            row.kind != ControlKind::Icon && row.kind != ControlKind::RadioButton) {
            control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        }
        if (tabStop) {
            if (previousTabStop) {
                QWidget::setTabOrder(previousTabStop, control);
            }
            previousTabStop = control;
        }
        if (row.style & CS_DISABLED) {
            control->setEnabled(false);
        }

        if (row.id >= 0) {
            built.byId[row.id] = control;
        }
        built.inOrder.push_back(control);
        ++order;
    }
    for (QButtonGroup* group : built.radioGroups) {
        PlaceRadioTabStop(group);
    }
    // A label names the control it stands for, for the keyboard and for screen readers.
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        if (tmpl.controls[i].buddy < 0) {
            continue;
        }
        auto* label = qobject_cast<QLabel*>(built.inOrder[i]);
        if (QWidget* named = built.Control(tmpl.controls[i].buddy); label && named) {
            label->setBuddy(named);
        }
    }
    return built;
}

void SizeDialog(const DialogTemplate& tmpl, QWidget* window) {
    const QFont font = DialogFont(tmpl);
    window->setFont(font);
    if (tmpl.caption && *tmpl.caption) {
        window->setWindowTitle(FromSjis(std::string(tmpl.caption)));
    }
    window->setFixedSize(DialogUnits::ForFont(font).ToPixels(tmpl.cx, tmpl.cy));
}
