/*
 * A tabbed dialog that keeps one slot per page entry. Each slot's page and view are made by Create
 * only when its tab first becomes current, and tab 0 is made at construction. Every page made
 * reports its changed flag to UpdateApply, which enables Apply while any page is changed. OK
 * applies and then accepts, while Cancel rejects without applying.
 */
#include "platform/qt/QtPropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/basics/Failure.h"
#include "platform/qt/QtPropertyPageView.h"

namespace tavrel::qt {

// Keeps the entry so the page can be made later. The page is owned here, while the tab and the
// view inside it are owned through Qt parents by the tab widget.
struct QtPropertySheet::Slot {
    PropertyPageEntry entry;
    QWidget* tab = nullptr;
    std::unique_ptr<PropertyPage> page;
    QtPropertyPageView* view = nullptr;
};

QtPropertySheet::QtPropertySheet(std::vector<PropertyPageEntry> entries,
                                 std::vector<AutomationObject*> selection, QWidget* parent)
    : QDialog(parent), selection_(std::move(selection)) {
    setWindowTitle(QStringLiteral("Property Pages"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    // A fixed-size constraint pins the dialog to its layout's size hint, so it cannot be resized
    // and grows as larger pages are made.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);
    for (PropertyPageEntry& entry : entries) {
        auto slot = std::make_unique<Slot>();
        slot->tab = new QWidget;
        tabs_->addTab(slot->tab, QString::fromStdString(entry.sCaption));
        slot->entry = std::move(entry);
        slots_.push_back(std::move(slot));
    }
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    layout->addWidget(buttons);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    apply_ = buttons->button(QDialogButtonBox::Apply);
    connect(ok_, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, [this] { Apply(); });
    // The connection is made after the tabs are added, so the first tab's currentChanged is
    // missed. Create(0) below makes that page instead.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { Create(index); });
    if (!slots_.empty()) Create(0);
    UpdateApply();
}

// The views go before the pages they show.
QtPropertySheet::~QtPropertySheet() {
    // Members are destroyed only after this body runs, so the views, which hold references to the
    // pages, are deleted while slots_ still owns those pages.
    delete tabs_;
}

int QtPropertySheet::PageCount() const {
    return static_cast<int>(slots_.size());
}

bool QtPropertySheet::ShowPage(const std::string& sCaption) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i]->entry.sCaption == sCaption) {
            // Changing the tab makes its page through currentChanged. The current tab's page
            // already exists, so the page is there after a true return.
            tabs_->setCurrentIndex(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

PropertyPage& QtPropertySheet::CurrentPage() const {
    const int index = tabs_->currentIndex();
    // The index is -1 only when there are no tabs.
    if (index < 0) Fail("the sheet has no pages");
    return Require(slots_[static_cast<size_t>(index)]->page, "the page shown");
}

QtPropertyPageView& QtPropertySheet::CurrentView() const {
    const int index = tabs_->currentIndex();
    if (index < 0) Fail("the sheet has no pages");
    return Require(slots_[static_cast<size_t>(index)]->view, "the page shown");
}

PropertyPage* QtPropertySheet::Page(int index) const {
    if (index < 0 || index >= PageCount()) return nullptr;
    return slots_[static_cast<size_t>(index)]->page.get();
}

void QtPropertySheet::Create(int index) {
    if (index < 0 || index >= PageCount()) return;
    Slot& slot = *slots_[static_cast<size_t>(index)];
    // A page is made once, and later visits to its tab reuse it.
    if (slot.page) return;
    slot.page = slot.entry.create();
    slot.page->OnChangedFlag([this] { UpdateApply(); });
    slot.view = new QtPropertyPageView(*slot.page, slot.tab);
    // Fixing the tab to the view's size lets the fixed-size layout widen the dialog to the largest
    // page made.
    slot.tab->setFixedSize(slot.view->size());
    slot.view->show();  // the tab may be on the screen already
    // The page gets the selection before SelectionChanged loads its values, and Sync then shows
    // them.
    slot.page->SelectedControls(selection_);
    slot.page->SelectionChanged();
    slot.view->Sync();
}

// One page's apply may move the control's cursor, and with it what the other pages edit; so
// after applying, every page that is made shows the control as it now is, with nothing left to
// apply.
void QtPropertySheet::Apply() {
    bool bApplied = false;
    for (const std::unique_ptr<Slot>& slot : slots_) {
        if (!slot->page || !slot->page->Changed()) continue;
        slot->page->ApplyChanges();
        bApplied = true;
    }
    for (const std::unique_ptr<Slot>& slot : slots_) {
        if (!slot->page) continue;
        // Pages reload only when something was applied, but every flag is cleared either way.
        if (bApplied) slot->page->SelectionChanged();
        slot->page->Changed(false);
        slot->view->Sync();
    }
    UpdateApply();
}

void QtPropertySheet::UpdateApply() {
    bool bChanged = false;
    for (const std::unique_ptr<Slot>& slot : slots_)
        bChanged = bChanged || (slot->page && slot->page->Changed());
    if (apply_) apply_->setEnabled(bChanged);
}

}  // namespace tavrel::qt
