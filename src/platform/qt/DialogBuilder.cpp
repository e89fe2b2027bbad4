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

#include <string>

#include "platform/qt/QtText.h"

namespace {

// The focus policy a control's template gives it.
constexpr char kTemplateFocusPolicy[] = "templateFocusPolicy";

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

// A radio button whose place in the Tab chain is the template's: the toolkit makes the focused
// button of a group its tab stop, which would put a clicked button into the chain. The arrow keys
// move between the buttons of the group all the same.
class TemplateRadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void focusInEvent(QFocusEvent* event) override {
        QRadioButton::focusInEvent(event);
        for (QRadioButton* button : parentWidget()->findChildren<QRadioButton*>()) {
            const QVariant policy = button->property(kTemplateFocusPolicy);
            if (policy.isValid()) {
                button->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy.toInt()));
            }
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
            // Like the Windows group box: a frame only, which clicks go through.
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

// The templates name a Windows font that Linux rarely has. Asked for a family it lacks, Qt
// searches fontconfig's fallback chain for every script it meets; naming the installed Japanese
// font outright gives the same face without those searches.
QString InstalledFamily(const QString& family) {
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.cend()) {
        return *known;
    }
    QString installed = family;
    for (const QString& candidate :
         {family, QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")}) {
        if (QFontDatabase::hasFamily(candidate)) {
            installed = candidate;
            break;
        }
    }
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
    return font;
}

BuiltDialog BuildDialog(const DialogTemplate& tmpl, QWidget* parent) {
    const QFont font = DialogFont(tmpl);
    parent->setFont(font);

    BuiltDialog built;
    built.units = DialogUnits::ForFont(font);

    QButtonGroup* radioRun = nullptr;
    QWidget* previousTabStop = nullptr;
    int order = 0;
    for (const ControlTemplate& row : tmpl.controls) {
        QWidget* control = MakeControl(row, parent);
        control->setObjectName(row.id >= 0 ? QStringLiteral("ctl%1").arg(row.id)
                                           : QStringLiteral("row%1").arg(order));
        control->setGeometry(built.units.ToPixels(row.x, row.y, row.cx, row.cy));
        if (row.kind == ControlKind::Icon) {
            control->resize(32, 32);
        }

        if (row.kind == ControlKind::RadioButton) {
            if (!radioRun) {
                radioRun = new QButtonGroup(parent);
                radioRun->setExclusive(true);
                radioRun->setObjectName(QStringLiteral("radios%1").arg(order));
                built.radioGroups.push_back(radioRun);
            }
            radioRun->addButton(static_cast<QRadioButton*>(control), row.id);
        } else {
            radioRun = nullptr;
        }

        if (row.kind == ControlKind::GroupBox) {
            control->lower();
        }

        const bool tabStop = IsTabStopByDefault(row.kind) || (row.style & CS_TABSTOP);
        if (row.kind != ControlKind::GroupBox && row.kind != ControlKind::Static &&
            row.kind != ControlKind::Icon) {
            control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            control->setProperty(kTemplateFocusPolicy, static_cast<int>(control->focusPolicy()));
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
