// The joint window: construction, layout and wiring of its controls, loading and unloading, and
// the buttons of its bottom row.
#include "app/frmNodi.h"

#include "app/ModuloCapreo.h"
#include "app/frmNodi_picture.h"
#include "materials/FrmListaLegno.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// ---------------------------------------------------------------- picture box

frmNodiPicture::frmNodiPicture(const QString& resource, QWidget* parent) : QFrame(parent) {
    // The renderer is a child of the frame and goes with it; a resource that cannot be loaded
    // leaves it invalid, and then the frame shows only its border and reports QFrame's own size
    // hint.
    renderer_ = new QSvgRenderer(resource, this);
    renderer_->setAspectRatioMode(Qt::KeepAspectRatio);
    // Every picture starts without a border; the same setter keeps borderStyle_ and the frame
    // shape in step later on.
    setBorderStyle(0);
}

// Any style other than 0 gives a one-pixel box; update() is needed because the frame width changes
// the rectangle the drawing is fitted into.
void frmNodiPicture::setBorderStyle(int style) {
    borderStyle_ = style;
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::Box);
    setLineWidth(1);
    update();
}

// A valid drawing asks for its own default size, so layouts that honour the hint give it its
// natural proportions.
QSize frmNodiPicture::sizeHint() const {
    if (renderer_->isValid()) return renderer_->defaultSize();
    return QFrame::sizeHint();
}

void frmNodiPicture::paintEvent(QPaintEvent* event) {
    if (renderer_->isValid()) {
        QPainter p(this);
        // The margin is the frame width plus one pixel: 1 pixel with no border, 2 with the
        // one-pixel box, so the drawing never touches the border line.
        const int m = frameWidth() + 1;
        renderer_->render(&p, QRectF(contentsRect().adjusted(m, m, -m, -m)));
    }
    // The frame is painted after the drawing, so the border lies on top of it.
    QFrame::paintEvent(event);
}

// ---------------------------------------------------------------- construction

namespace {

// Width is fixed in twips (1440 to the inch): the default 900 is five eighths of an inch, the
// coefficient boxes pass 700.
QLineEdit* box(QWidget* parent, const QString& name, double widthTwips = 900) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setFixedWidth(ui::TwipsToPixelsX(widthTwips));
    // Hidden boxes keep their place, so the window does not reflow when the joint type changes.
    QSizePolicy sp = b->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    b->setSizePolicy(sp);
    return b;
}

// Picture i of a series of the compiled-in drawings: nome0.svg, nome1.svg ...
QString disegno(const char* nome, int i) {
    return QStringLiteral(":/images/") + QLatin1String(nome) + basic::CStr(i) + QStringLiteral(".svg");
}

// Labels follow the same rule as the boxes: hidden, they still hold their place in the grid.
QLabel* label(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QSizePolicy sp = l->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    l->setSizePolicy(sp);
    return l;
}

// A row label of the γM table: its text, then a dotted leader up to the label's right edge. The
// dots are drawn right-aligned, so in every row they end at the box and stand in the same columns,
// whatever the width of the text before them.
class EtichettaConPuntini : public QLabel {
public:
    EtichettaConPuntini(const QString& text, QWidget* parent) : QLabel(text, parent) {}
    QSize sizeHint() const override { return conPuntini(QLabel::sizeHint()); }
    QSize minimumSizeHint() const override { return conPuntini(QLabel::minimumSizeHint()); }

protected:
    // QLabel's own painting is skipped entirely, so only plain text is drawn, always left and
    // vertically centred; the pen takes the window-text colour of the active or disabled palette
    // group.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const QRect r = contentsRect();
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text());
        const QFontMetrics fm = fontMetrics();
        // The free width is what is left after the text plus one space. Example: 200 pixels wide,
        // text and space 150, a dot 4 pixels wide: 50 / 4 gives 12 dots, drawn right-aligned.
        const int libero = r.width() - fm.horizontalAdvance(text() + QLatin1Char(' '));
        // The divisor is at least 1, so a font whose dot measures zero cannot cause a division by
        // zero.
        const int punti = libero / std::max(1, fm.horizontalAdvance(QLatin1Char('.')));
        if (punti > 0) p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QString(punti, QLatin1Char('.')));
    }

private:
    // Both hints grow by a space and six dots, so even at its minimum size a row shows a short
    // leader after its text.
    QSize conPuntini(QSize s) const {
        s.rwidth() += fontMetrics().horizontalAdvance(QStringLiteral(" ......"));
        return s;
    }
};

// For member k (from 1), the index in lblAsta of its "Tipo Sezione" label: member 1 uses
// lblAsta[3], member 2 lblAsta[11]. Entry 0 is never read by buildMemberFrame, since lblAsta[0] is
// the "Asta N." label of the outer frame.
const int kLblAstaDiAsta[frmNodi::NumeroAste + 1] = {0, 3, 11, 16, 21, 26, 31};

} // namespace

// The window deletes itself when closed; its load step is not run here but on the first show
// (showEvent).
frmNodi::frmNodi(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmNodi"));
    setWindowTitle(QStringLiteral("[Qor srl] - Unioni di Nodi in Legno"));

    // Layout top to bottom: title row, the three tabs (which take all spare height, stretch 1),
    // then the row of buttons.
    auto* main = new QVBoxLayout(this);
    buildTopLine();
    auto* top = new QHBoxLayout;
    top->addWidget(lblTitolo);
    top->addWidget(lblNodoCorrente);
    top->addStretch(1);
    top->addWidget(lblTipo);
    top->addWidget(cmbTipoNodo);
    main->addLayout(top);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildTabDatiUnione(), QStringLiteral("Dati Unione"));
    SSTab1->addTab(buildTabRelazione(), QStringLiteral("Relazione di Verifica"));
    SSTab1->addTab(buildTabCoefficienti(), QStringLiteral("Coefficienti Normativa"));
    main->addWidget(SSTab1, 1);

    Command1 = new QPushButton(QStringLiteral("Tabella Materiali"), this);
    Command2 = new QPushButton(QStringLiteral("Help"), this);
    Command8 = new QPushButton(QStringLiteral("Verifica"), this);
    Command9 = new QPushButton(QStringLiteral("Esci"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command8->setObjectName(QStringLiteral("Command8"));
    Command9->setObjectName(QStringLiteral("Command9"));
    auto* buttons = new QHBoxLayout;
    // Each button is at least 2000 twips wide, so the bottom row keeps its size whatever the
    // captions.
    for (QPushButton* b : {Command1, Command2, Command8, Command9}) {
        b->setMinimumWidth(ui::TwipsToPixelsX(2000));
        buttons->addWidget(b);
    }
    main->addLayout(buttons);

    // Wiring comes last: every control it connects to is created by the build methods above, and
    // before them the pointers are still null.
    wire();
}

// The list of descendants is taken here, before the QWidget base destructor deletes them, so every
// child can still be reached.
frmNodi::~frmNodi() {
    // Tearing the children down can still raise their signals and focus events; none of them
    // may reach this window's handlers any more.
    const QList<QWidget*> widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        w->disconnect(this);
        ui::RemoveHooks(w);
    }
}

void frmNodi::buildTopLine() {
    lblTitolo = label(this, QStringLiteral("lblTitolo"), QStringLiteral("Verifica Stati Limite - Unioni in Legno - Nodo N ."));
    lblNodoCorrente = label(this, QStringLiteral("lblNodoCorrente"), QStringLiteral("0"));
    QFont f = lblTitolo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    lblTitolo->setFont(f);
    lblNodoCorrente->setFont(f);
    lblTipo = label(this, QStringLiteral("lblTipo"), QStringLiteral("Tipo Unione:"));
    cmbTipoNodo = new QComboBox(this);
    cmbTipoNodo->setObjectName(QStringLiteral("cmbTipoNodo"));
    for (const QString& t : TipiNodo()) cmbTipoNodo->addItem(t);
    cmbTipoNodo->setMinimumWidth(ui::TwipsToPixelsX(4200));
    // Set before wire() runs, so no handler fires for it at construction.
    cmbTipoNodo->setCurrentIndex(-1); // the design has no selection; Form_Load sets it again
}

QWidget* frmNodi::buildTabDatiUnione() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);

    // Left: the chooser and the four drawings on one place, then the notch data.
    auto* left = new QVBoxLayout;
    stkPicture = new QStackedWidget(page);
    stkPicture->setObjectName(QStringLiteral("stkPicture"));
    // The picture area is at least 5400 by 4200 twips, that is 3.75 by about 2.9 inches.
    stkPicture->setMinimumSize(ui::TwipsToPixelsX(5400), ui::TwipsToPixelsY(4200));
    PicTipoNodi = new frmNodiPicture(QStringLiteral(":/images/scelta.svg"), stkPicture);
    PicTipoNodi->setObjectName(QStringLiteral("PicTipoNodi"));
    PicTipoNodi->setMouseTracking(true);
    // Mouse moves and releases on the chooser and on each small picture go through eventFilter;
    // mouse tracking makes moves arrive with no button pressed.
    PicTipoNodi->installEventFilter(this);
    // The four small pictures stand in one row across the middle of the chooser's background,
    // which keeps its proportions: their size is capped so that the row stays on it.
    auto* chooser = new QHBoxLayout(PicTipoNodi);
    chooser->setContentsMargins(12, 12, 12, 12);
    chooser->setSpacing(10);
    chooser->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        ImgTipoUnione[i] = new frmNodiPicture(disegno("tipo", i), PicTipoNodi);
        ImgTipoUnione[i]->setObjectName(ui::ControlArrayName("ImgTipoUnione", i));
        // Tooltip i is entry i of TipiNodo(), the same list that fills cmbTipoNodo, so a picture
        // and its combo entry share the same position.
        ImgTipoUnione[i]->setToolTip(TipiNodo()[i]);
        ImgTipoUnione[i]->setMouseTracking(true);
        ImgTipoUnione[i]->setCursor(Qt::PointingHandCursor);
        ImgTipoUnione[i]->installEventFilter(this);
        ImgTipoUnione[i]->setMinimumSize(ui::TwipsToPixelsX(1000), ui::TwipsToPixelsY(750));
        // Minimum 1000 by 750 twips, maximum 1300 by 975: both 4:3, so the pictures keep one
        // proportion as they grow.
        ImgTipoUnione[i]->setMaximumSize(ui::TwipsToPixelsX(1300), ui::TwipsToPixelsY(975));
        chooser->addWidget(ImgTipoUnione[i], 0, Qt::AlignVCenter);
    }
    chooser->addStretch(1);
    stkPicture->addWidget(PicTipoNodi);
    // The stack's page 0 is the chooser and page i + 1 is PicNodo[i], in the order they are added
    // here.
    for (int i = 0; i < 4; ++i) {
        PicNodo[i] = new frmNodiPicture(disegno("nodo", i), stkPicture);
        PicNodo[i]->setObjectName(ui::ControlArrayName("PicNodo", i));
        stkPicture->addWidget(PicNodo[i]);
    }
    left->addWidget(stkPicture, 1);

    FrameParamNodo = new QGroupBox(QStringLiteral("Parametri Nodo "), page);
    FrameParamNodo->setObjectName(QStringLiteral("FrameParamNodo"));
    auto* g = new QGridLayout(FrameParamNodo);
    // Entry 0 is empty so that the array is indexed from 1, like lblMis and txtMis.
    const QString mis[5] = {QString(), QStringLiteral("[cm.] a1 ="), QStringLiteral("a2 ="), QStringLiteral("a3 ="),
                            QStringLiteral("a4 =")};
    for (int k = 1; k <= 4; ++k) {
        lblMis[k] = label(FrameParamNodo, ui::ControlArrayName("lblMis", k), mis[k]);
        lblMis[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        txtMis[k] = box(FrameParamNodo, ui::ControlArrayName("txtMis", k));
        // Two label-box pairs per row: k = 1 goes to row 0, columns 0 and 1; k = 2 to row 0,
        // columns 2 and 3; k = 3 and 4 to row 1 likewise.
        g->addWidget(lblMis[k], (k - 1) / 2, ((k - 1) % 2) * 2);
        g->addWidget(txtMis[k], (k - 1) / 2, ((k - 1) % 2) * 2 + 1);
    }
    lblReaz = label(FrameParamNodo, QStringLiteral("lblReaz"), QStringLiteral("Reazione Vincolare (kN)"));
    txtReaz = box(FrameParamNodo, QStringLiteral("txtReaz"));
    lblLapp = label(FrameParamNodo, QStringLiteral("lblLapp"), QStringLiteral("Lap"));
    txtLapp = box(FrameParamNodo, QStringLiteral("txtLapp"));
    txtLapp->setToolTip(QStringLiteral("Lunghezza dell'Appoggio"));
    lblReaz->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLapp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Row 2: the reaction label spans columns 0 and 1, its box in column 2, Lap and its box in 3
    // and 4; the stretch of column 5 takes the spare width, so the boxes stay at the left.
    g->addWidget(lblReaz, 2, 0, 1, 2);
    g->addWidget(txtReaz, 2, 2);
    g->addWidget(lblLapp, 2, 3);
    g->addWidget(txtLapp, 2, 4);
    g->setColumnStretch(5, 1);
    left->addWidget(FrameParamNodo);
    row->addLayout(left, 1);

    // Right: the member area.
    FrameAsta[0] = new QGroupBox(QStringLiteral("Caratteristiche Aste"), page);
    FrameAsta[0]->setObjectName(ui::ControlArrayName("FrameAsta", 0));
    auto* area = new QVBoxLayout(FrameAsta[0]);
    auto* tabsRow = new QHBoxLayout;
    lblAsta[0] = label(FrameAsta[0], ui::ControlArrayName("lblAsta", 0), QStringLiteral("Asta N."));
    SSTab2 = new QTabWidget(FrameAsta[0]);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->setDocumentMode(true);
    // Tabs are captioned 1 to NumeroAste; tab k - 1 stands for member k, and the empty zero-height
    // pages keep the bar from taking any room below itself.
    for (int k = 1; k <= NumeroAste; ++k) {
        // The member's data sit below the tabs, in one place shared by all members; the tabs
        // only choose the member.
        auto* empty = new QWidget;
        empty->setFixedHeight(0);
        SSTab2->addTab(empty, basic::CStr(k));
    }
    SSTab2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tabsRow->addWidget(lblAsta[0]);
    tabsRow->addWidget(SSTab2, 1);
    area->addLayout(tabsRow);

    auto* nameRow = new QHBoxLayout;
    Text1 = new QLineEdit(QStringLiteral("Puntone - Catena - Saetta"), FrameAsta[0]);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    QFont bold = Text1->font();
    bold.setBold(true);
    Text1->setFont(bold);
    Text2 = new QLineEdit(QStringLiteral("Materiale N°"), FrameAsta[0]);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::NoFocus);
    Text2->setFrame(false);
    Text2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text2->setFixedWidth(ui::TwipsToPixelsX(1300));
    Text2->setStyleSheet(QStringLiteral("background: transparent;"));
    txtMatAsta = box(FrameAsta[0], QStringLiteral("txtMatAsta"));
    nameRow->addWidget(Text1, 1);
    nameRow->addWidget(Text2);
    nameRow->addWidget(txtMatAsta);
    area->addLayout(nameRow);

    // Page k - 1 of stkAsta is FrameAsta[k], in the same order as the tabs of SSTab2.
    stkAsta = new QStackedWidget(FrameAsta[0]);
    stkAsta->setObjectName(QStringLiteral("stkAsta"));
    for (int k = 1; k <= NumeroAste; ++k) stkAsta->addWidget(buildMemberFrame(k));
    area->addWidget(stkAsta, 1);
    row->addWidget(FrameAsta[0], 1);
    return page;
}

QWidget* frmNodi::buildMemberFrame(int k) {
    auto* f = new QGroupBox;
    FrameAsta[k] = f;
    f->setObjectName(ui::ControlArrayName("FrameAsta", k));
    auto* row = new QHBoxLayout(f);
    auto* g = new QGridLayout;
    // The label index comes from kLblAstaDiAsta, so each member's section label lands in its own
    // slot of lblAsta.
    const int la = kLblAstaDiAsta[k];
    lblAsta[la] = label(f, ui::ControlArrayName("lblAsta", la), QStringLiteral("Tipo Sezione"));
    ComboAsta[k] = new QComboBox(f);
    ComboAsta[k]->setObjectName(ui::ControlArrayName("ComboAsta", k));
    for (const QString& sezione : TipiSezione()) ComboAsta[k]->addItem(sezione);
    lblBase[k] = label(f, ui::ControlArrayName("lblBase", k), QStringLiteral("B (cm)"));
    txtBAsta[k] = box(f, ui::ControlArrayName("txtBAsta", k));
    lblAltezza[k] = label(f, ui::ControlArrayName("lblAltezza", k), QStringLiteral("H (cm)"));
    txtHAsta[k] = box(f, ui::ControlArrayName("txtHAsta", k));
    lblAngAsta[k] = label(f, ui::ControlArrayName("lblAngAsta", k), QStringLiteral("α (°)"));
    txtAngAsta[k] = box(f, ui::ControlArrayName("txtAngAsta", k));
    lblNAsta[k] = label(f, ui::ControlArrayName("lblNAsta", k), QStringLiteral("Axial N. (kN)"));
    txtNAsta[k] = box(f, ui::ControlArrayName("txtNAsta", k));
    // Section label in row 0 and its combo in row 1, both across two columns; the four label-box
    // pairs fill rows 2 to 5, and row 6 stretches so they stay packed at the top.
    g->addWidget(lblAsta[la], 0, 0, 1, 2);
    g->addWidget(ComboAsta[k], 1, 0, 1, 2);
    QLabel* labels[4] = {lblBase[k], lblAltezza[k], lblAngAsta[k], lblNAsta[k]};
    QLineEdit* boxes[4] = {txtBAsta[k], txtHAsta[k], txtAngAsta[k], txtNAsta[k]};
    for (int r = 0; r < 4; ++r) {
        g->addWidget(labels[r], 2 + r, 0);
        g->addWidget(boxes[r], 2 + r, 1);
    }
    g->setRowStretch(6, 1);
    row->addLayout(g);

    auto* lst = new QTreeWidget(f);
    LstMatAsta[k] = lst;
    lst->setObjectName(ui::ControlArrayName("LstMatAsta", k));
    // Two report columns of 900 and 1400 twips; the minimum width of 2500 twips plus 4 pixels
    // leaves a little more than both columns need.
    ui::ListSetupReport(lst, 2);
    lst->setHeaderLabels({QStringLiteral("Dato"), QStringLiteral("Valore")});
    // The columns are sized for the design's small font.
    QFont piccolo(QStringLiteral("Arial"));
    piccolo.setPointSizeF(8);
    lst->setFont(piccolo);
    lst->setTextElideMode(Qt::ElideNone);
    ui::ListSetColumnWidthTwips(lst, 0, 900);
    ui::ListSetColumnWidthTwips(lst, 1, 1400);
    lst->setMinimumWidth(ui::TwipsToPixelsX(2500) + 4);
    lst->setMinimumHeight(ui::TwipsToPixelsY(3900));
    row->addWidget(lst, 1);
    return f;
}

QWidget* frmNodi::buildTabRelazione() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    // Read only, no wrapping, and selectable with the mouse only: the report can be copied but not
    // changed.
    RichTextBox1 = new QTextEdit(page);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QTextEdit::NoWrap);
    RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(RichTextBox1);
    return page;
}

QWidget* frmNodi::buildTabCoefficienti() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);

    Frame2 = new QGroupBox(QStringLiteral("Coefficienti Normativa per Resistenza di Calcolo Aste"), page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(Frame2);
    Label55 = label(Frame2, QStringLiteral("Label55"), QStringLiteral("Tabella 4.4.III - DM 17/01/2018"));
    QFont bold = Label55->font();
    bold.setBold(true);
    Label55->setFont(bold);
    g->addWidget(Label55, 0, 0, 1, 4);
    auto* slu = label(Frame2, QStringLiteral("lblStatiLimiteUltimi"), QStringLiteral("Stati Limite Ultimi"));
    auto* gammaM = label(Frame2, QStringLiteral("lblGammaM"), QStringLiteral("γ<sub>M</sub>"));
    gammaM->setTextFormat(Qt::RichText);
    gammaM->setAlignment(Qt::AlignCenter);
    g->addWidget(slu, 1, 0);
    g->addWidget(gammaM, 1, 1);
    // Entry 0 is a null pointer never read: the loop below runs from 1 to 8.
    const char* const righe[9] = {nullptr,
                                  "Legno massiccio",
                                  "Legno Lamellare incollato",
                                  "Pannelli di tavole incollate a strati incrociati",
                                  "Pannelli di particelle o di fibre",
                                  "LVL, compensato, pannelli di scaglie orientate",
                                  "Unioni",
                                  "Combinazioni eccezionali",
                                  "Stati Limite di Esercizio"};
    // Rows 2 to 9 hold the eight factors; the default value of each comes from DefaultCoefMat(k).
    for (int k = 1; k <= 8; ++k) {
        lblCoefMat[k] = new EtichettaConPuntini(QString::fromUtf8(righe[k]), Frame2);
        lblCoefMat[k]->setObjectName(ui::ControlArrayName("lblCoefMat", k));
        txtCoefMat[k] = box(Frame2, ui::ControlArrayName("txtCoefMat", k), 700);
        txtCoefMat[k]->setText(DefaultCoefMat(k));
        txtCoefMat[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(lblCoefMat[k], 1 + k, 0);
        g->addWidget(txtCoefMat[k], 1 + k, 1);
    }
    // The factor of joints is the one the verification uses.
    QPalette yellow = txtCoefMat[6]->palette();
    // Only the base colour changes, so the box stays light yellow whether it is focused or not.
    yellow.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    txtCoefMat[6]->setPalette(yellow);

    // Row 10 is an empty gap of at least 300 twips between the two tables.
    g->setRowMinimumHeight(10, ui::TwipsToPixelsY(300));
    Label18 = label(Frame2, QStringLiteral("Label18"), QStringLiteral("Tabella 4.4.IV - DM 17/01/2018"));
    Label18->setFont(bold);
    Label11[2] = label(Frame2, ui::ControlArrayName("Label11", 2),
                       QStringLiteral("Valori di kmod (Classe Durata del Carico Fy:  Permanente)"));
    g->addWidget(Label18, 11, 0, 1, 4);
    g->addWidget(Label11[2], 12, 0, 1, 4);
    auto* classi = new QHBoxLayout;
    const QString intestazioni[4] = {QString(), QStringLiteral("Classe di Servizio: 1)"), QStringLiteral("Classe 2)"),
                                     QStringLiteral("Classe 3)")};
    // Three columns side by side, each a right-aligned heading above its kmod box, filled from
    // DefaultCoefCar(k).
    for (int k = 1; k <= 3; ++k) {
        auto* col = new QVBoxLayout;
        col->addWidget(label(Frame2, ui::ControlArrayName("lblClasse", k), intestazioni[k]), 0, Qt::AlignRight);
        txtCoefCar[k] = box(Frame2, ui::ControlArrayName("txtCoefCar", k), 700);
        txtCoefCar[k]->setText(DefaultCoefCar(k));
        txtCoefCar[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        col->addWidget(txtCoefCar[k], 0, Qt::AlignRight);
        classi->addLayout(col);
    }
    classi->addStretch(1);
    g->addLayout(classi, 13, 0, 1, 4);
    // Row 14 and column 3 take all spare space, so the table stays packed in the top-left corner.
    g->setRowStretch(14, 1);
    g->setColumnStretch(3, 1);
    // Extra width is shared 3 to 2 between the coefficient frame and the right-hand column.
    row->addWidget(Frame2, 3);

    auto* right = new QVBoxLayout;
    Frame11 = new QGroupBox(QStringLiteral("Classe di Servizio"), page);
    Frame11->setObjectName(QStringLiteral("Frame11"));
    auto* opts = new QVBoxLayout(Frame11);
    const QString didascalie[4] = {QString(), QStringLiteral("1: T=20°C  U<65%"),
                                   QStringLiteral("2: U>85% x  poche settimane"), QStringLiteral("3: U>85%")};
    for (int k = 1; k <= 3; ++k) {
        Option2[k] = new QRadioButton(didascalie[k], Frame11);
        Option2[k]->setObjectName(ui::ControlArrayName("Option2", k));
        opts->addWidget(Option2[k]);
    }
    // Checked before wire() connects the buttons, so Option2_Click does not run at construction.
    Option2[1]->setChecked(true);
    right->addWidget(Frame11);

    auto* formule = new QGroupBox(page);
    formule->setObjectName(QStringLiteral("FrameFormule"));
    auto* fl = new QVBoxLayout(formule);
    auto* titolo = label(formule, QStringLiteral("lblResistenzaProgetto"), QStringLiteral("Resistenza di Progetto"));
    titolo->setFont(bold);
    fl->addWidget(titolo);
    fl->addWidget(label(formule, QStringLiteral("lblAsteCompresse"), QStringLiteral("Aste Compresse:")));
    auto* fc = label(formule, QStringLiteral("lblFormulaCompresse"),
                     QStringLiteral("f<sub>c,0,d</sub> = k<sub>mod</sub> · f<sub>c,0,k</sub> / γ<sub>M</sub>"));
    fc->setTextFormat(Qt::RichText);
    fl->addWidget(fc);
    fl->addWidget(label(formule, QStringLiteral("lblAsteTese"), QStringLiteral("Aste Tese:")));
    auto* ft = label(formule, QStringLiteral("lblFormulaTese"),
                     QStringLiteral("f<sub>t,0,d</sub> = k<sub>mod</sub> · f<sub>t,0,k</sub> / γ<sub>M</sub>"));
    ft->setTextFormat(Qt::RichText);
    fl->addWidget(ft);
    right->addWidget(formule);
    right->addStretch(1);
    row->addLayout(right, 2);
    return page;
}

// ---------------------------------------------------------------- wiring

void frmNodi::wire() {
    // The new index is not passed on: each handler reads the controls' state itself.
    connect(cmbTipoNodo, &QComboBox::currentIndexChanged, this, [this] { cmbTipoNodo_Click(); });
    // The handler is always given 0, whichever tab becomes current.
    connect(SSTab2, &QTabWidget::currentChanged, this, [this] { SSTab2_Click(0); });
    connect(txtMatAsta, &QLineEdit::textChanged, this, [this] { txtMatAsta_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    // Each lambda captures its member number k, so one handler serves all members.
    for (int k = 1; k <= NumeroAste; ++k) {
        connect(ComboAsta[k], &QComboBox::currentIndexChanged, this, [this, k] { ComboAsta_Click(k); });
        connect(txtBAsta[k], &QLineEdit::textChanged, this, [this, k] { txtBAsta_Change(k); });
        connect(txtHAsta[k], &QLineEdit::textChanged, this, [this, k] { txtHAsta_Change(k); });
        connect(txtAngAsta[k], &QLineEdit::textChanged, this, [this, k] { txtAngAsta_Change(k); });
        connect(txtNAsta[k], &QLineEdit::textChanged, this, [this, k] { txtNAsta_Change(k); });
        // Key handlers get the key code by reference and may change it, as the buttons' handler
        // below does.
        ui::OnKeyPress(ComboAsta[k], [this, k](int& c) { ComboAsta_KeyPress(k, c); });
        ui::OnKeyPress(txtBAsta[k], [this, k](int& c) { txtBAsta_KeyPress(k, c); });
        ui::OnKeyPress(txtHAsta[k], [this, k](int& c) { txtHAsta_KeyPress(k, c); });
        ui::OnKeyPress(txtAngAsta[k], [this, k](int& c) { txtAngAsta_KeyPress(k, c); });
        ui::OnKeyPress(txtNAsta[k], [this, k](int& c) { txtNAsta_KeyPress(k, c); });
    }
    for (int k = 1; k <= 4; ++k) {
        connect(txtMis[k], &QLineEdit::textChanged, this, [this, k] { txtMis_Change(k); });
        ui::OnKeyPress(txtMis[k], [this, k](int& c) { txtMis_KeyPress(k, c); });
    }
    connect(txtReaz, &QLineEdit::textChanged, this, [this] { txtReaz_Change(); });
    connect(txtLapp, &QLineEdit::textChanged, this, [this] { txtLapp_Change(); });
    ui::OnKeyPress(txtReaz, [this](int& c) { txtReaz_KeyPress(c); });
    ui::OnKeyPress(txtLapp, [this](int& c) { txtLapp_KeyPress(c); });
    ui::OnKeyPress(txtMatAsta, [this](int& c) { txtMatAsta_KeyPress(c); });
    ui::OnKeyPress(cmbTipoNodo, [this](int& c) { cmbTipoNodo_KeyPress(c); });
    // The keys of a tab control arrive at its bar, which holds the focus.
    ui::OnKeyPress(SSTab2->tabBar(), [this](int& c) { SSTab2_KeyPress(c); });
    // Enter on a focused button presses it; no button is a default one, so Enter in a box never
    // starts a run by itself.
    for (QPushButton* b : {Command1, Command2, Command8, Command9}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        ui::OnKeyPress(b, [b](int& c) {
            // Only code 13, the Enter key, is acted on; the code is cleared before the click.
            if (c != 13) return;
            c = 0;
            b->click();
        });
    }
    for (int k = 1; k <= 8; ++k) {
        connect(txtCoefMat[k], &QLineEdit::textChanged, this, [this, k] { txtCoefMat_Change(k); });
        ui::OnKeyPress(txtCoefMat[k], [this, k](int& c) { txtCoefMat_KeyPress(k, c); });
        ui::OnLostFocus(txtCoefMat[k], [this, k] { txtCoefMat_LostFocus(k); });
    }
    for (int k = 1; k <= 3; ++k) {
        connect(txtCoefCar[k], &QLineEdit::textChanged, this, [this, k] { txtCoefCar_Change(k); });
        // toggled fires for the button turned off as well as the one turned on; only the one
        // turned on calls Option2_Click, so each change of class makes one call.
        connect(Option2[k], &QRadioButton::toggled, this, [this, k](bool scelta) {
            if (scelta) Option2_Click(k);
        });
        ui::OnKeyPress(txtCoefCar[k], [this, k](int& c) { txtCoefCar_KeyPress(k, c); });
        ui::OnLostFocus(txtCoefCar[k], [this, k] { txtCoefCar_LostFocus(k); });
    }
}

// Only moves and releases interest this filter: over a small picture they are consumed, over the
// chooser's background they are passed on.
bool frmNodi::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    // Any other event goes unchanged to the base class.
    if (t != QEvent::MouseMove && t != QEvent::MouseButtonRelease) return QWidget::eventFilter(watched, event);
    for (int i = 0; i < 4; ++i) {
        if (watched != ImgTipoUnione[i]) continue;
        if (t == QEvent::MouseMove) {
            ImgTipoUnione_MouseMove(i);
        } else {
            auto* me = static_cast<QMouseEvent*>(event);
            // Only a release over the image counts as choosing it.
            if (ImgTipoUnione[i]->rect().contains(me->position().toPoint())) ImgTipoUnione_MouseUp(i);
        }
        return true;
    }
    // With tracking on, moves go to the widget under the cursor, so this fires only over the parts
    // of the chooser that no small picture covers.
    if (watched == PicTipoNodi && t == QEvent::MouseMove) PicTipoNodi_MouseMove();
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- load and unload

void frmNodi::Form_Load() {
    // showEvent calls this at every show; the flag makes the load run once per window.
    if (loaded_) return;
    loaded_ = true;
    // The chooser and the four drawings, and the six member frames, each share one place by
    // construction (stacked widgets).
    for (int k = 1; k <= NumeroAste; ++k) {
        // ComboAsta_Click(k) must run once for each member at index 0: if the index is already 0,
        // setting it again emits no signal, so the handler is called directly; otherwise setting
        // it emits currentIndexChanged, which reaches the handler through wire().
        if (ComboAsta[k]->currentIndex() == 0)
            ComboAsta_Click(k);
        else
            ComboAsta[k]->setCurrentIndex(0);
    }
    // The first member's frame, the first tab and the first member tab are shown before the joint
    // type is set.
    stkAsta->setCurrentWidget(FrameAsta[1]);
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    // The same rule with -1: the constructor leaves the index at -1, so the handler is normally
    // called directly here.
    if (cmbTipoNodo->currentIndex() == -1)
        cmbTipoNodo_Click();
    else
        cmbTipoNodo->setCurrentIndex(-1);
}

void frmNodi::Form_Unload() {
    // A second close runs no second unload.
    if (unloaded_) return;
    unloaded_ = true;
    // The shared NodoCorrente is cleared whichever joint window is closed.
    NodoCorrente = nullptr;
}

void frmNodi::showEvent(QShowEvent* event) {
    // The load runs before the base class handles the show, so the controls are set before the
    // window is drawn.
    Form_Load();
    QWidget::showEvent(event);
}

void frmNodi::closeEvent(QCloseEvent* event) {
    Form_Unload();
    // The close is never refused; with WA_DeleteOnClose the window is then deleted.
    event->accept();
}

// ---------------------------------------------------------------- buttons

void frmNodi::Command1_Click() { materials::MostraListaLegno(); }

void frmNodi::Command2_Click() {
    // ApriDocumento takes a non-const reference, so the address is first copied into a local
    // variable.
    QString documento = IndirizzoHelp();
    ApriDocumento(documento);
}

// Outside a multi-document area the parent is not a frame, and only the window itself is closed.
void frmNodi::Command9_Click() {
    // Inside the main window the frame around the window closes with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}
