#pragma once

#include "ads/ADRec.h"
#include "ads/ADThread.h"
#include "platform/SaveDialog.h"
#include "platform/widgets/ImageList.h"
#include "wheel/BetExpansion.h"
#include "wheel/SortivoGS.h"
#include "wheel/guarantee/ConditionStore.h"
#include "wheel/guarantee/WheelRequest.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QVector>

#include <optional>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class BitmapButton;
class FlatPanel;
class GradientToolButton;
class ImageControl;
class Separator;
class TFormShadow;
class UrlLabel;
class AutoSizeLabel;
class WheelBuildRunner;
namespace quorbel {
struct WheelBuildResult;
}

// The main window: a borderless 630 x 460 form holding the ball board, the bet
// list, the advertisement strip and the frame controls. The wheel and
// advertisement methods live beside their subsystems (src/wheel, src/ads).
class TFrmSortivo : public QWidget
{
    Q_OBJECT
    friend struct SortivoProbe; // tests look at the private state

public:
    explicit TFrmSortivo(QWidget *parent = nullptr);
    // A form whose program folder ("GS.spt", "Sup/") is `programFolder`
    // (ending in "/") instead of the executable's folder.
    explicit TFrmSortivo(const QString &programFolder, QWidget *parent = nullptr);
    ~TFrmSortivo() override;

    static constexpr int ClientWidth = 630;
    static constexpr int ClientHeight = 460;

public Q_SLOTS:
    void BallClick(ImageControl *ball);
    void FormDestroy();
    void BtnCloseClick();
    void Label1MouseDown(Qt::MouseButton button, const QPointF &globalPosition);
    void FormClose();
    void BtnClearClick();
    void BtnRandomClick();
    void BtnCreateClick();
    void BtnSaveClick();
    void RzComboBox1Change();
    void TimerADTimer();
    void LabelADClick();
    void ImageADClick();
    // The bet list's context menu and what it offers.
    void RzMemo1ContextPopup(const QPoint &position);
    void BetListCheckClick();
    void BetListAnalysisClick();
    void BetListPrizeAnalysisClick();
    void DrawHistoryClick();
    void PrizeSettingsClick();
    // Bankers, conditions and wheels built on the spot (src/wheel/SortivoGuarantee.cpp).
    void BallContextClick(ImageControl *ball);
    void PanelBallContextPopup(const QPoint &position);
    void ConditionsClick();
    void ClearBankersClick();
    void WideSelectionClick(bool wide);
    void BtnCancelBuildClick();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_programFolder; // what FormCreate makes AppPath
    // Start-up and frame
    void CreateComponents();
    void FormCreate();
    void WMShowWindow(bool show);

    // Wheel formula table
    void LoadGS(const QString &fileName);
    int FindGS(const QString &name) const;

    // Ball board and selection
    void CreateBalls();
    void AddSelected(qint32 number);
    void RemoveSelected(qint32 number);
    int GetSelectedCount() const;
    QString GetSelectedText() const;
    void ClearSelection();
    void UpdateSelInfo();

    // Bet list
    QStringList BetListLines() const;
    QMenu *CreateBetListMenu();
    void CopyBetLines();

    // Bankers, conditions and wheels built on the spot
    void CreateGuaranteeControls();
    QMenu *CreateBoardMenu();
    int SelectionLimit() const;
    void ShowSelectionLine();
    void ShowBallPicture(ImageControl *ball);
    quorbel::WheelRequest CurrentRequest() const;
    QVector<quorbel::TBet> ListedBets() const;
    void StartWheelBuild(const quorbel::WheelRequest &request);
    void WheelBuildProgressed(int bestBets);
    void WheelBuildFinished(const quorbel::WheelBuildResult &result);
    void WheelBuildFailed(const QString &message, bool inputError);
    void EndWheelBuild();
    void ShowPromise(const QString &text);
    void ShowBetListAnalysis();

    // Advertisement strip
    void LoadADList();
    void CheckADUpdate();
    bool ShowAD(int index);
    bool ShowFirstTextAD();
    bool ShowFirstPicAD();
    void OpenURL(const QString &url);
    void WMADListReady();
    void WMADPicReady(int index);

    // Components, in the form's creation order.
    ImageControl *ImageBk = nullptr;
    FlatPanel *PanelBall = nullptr;
    ImageList ImageListUp;
    ImageList ImageListDown;
    FlatPanel *PanelCode = nullptr;
    BitmapButton *BtnClose = nullptr;
    QLabel *Label1 = nullptr;
    UrlLabel *RzURLLabel1 = nullptr;
    QLabel *LabelSel = nullptr;
    AutoSizeLabel *Label3 = nullptr;
    Separator *RzSeparator1 = nullptr;
    GradientToolButton *BtnRandom = nullptr;
    ImageList ImageListBtn;
    GradientToolButton *BtnClear = nullptr;
    GradientToolButton *BtnCreate = nullptr;
    QComboBox *RzComboBox1 = nullptr;
    QLabel *Label4 = nullptr;
    GradientToolButton *BtnSave = nullptr;
    ImageList ImageListBtn16;
    quorbel::SaveDialog SaveDialog1; // keeps the name chosen last
    AutoSizeLabel *Label5 = nullptr;
    QPlainTextEdit *RzMemo1 = nullptr;
    FlatPanel *PanelAD = nullptr;
    ImageControl *ImageAD = nullptr;
    UrlLabel *RzURLLabelAD = nullptr;
    QLabel *LabelAD = nullptr;
    QTimer *TimerAD = nullptr;
    // Shown only when needed: the promise of the listed bets, and the build in progress.
    ImageList ImageListBanker;
    QLabel *LabelPromise = nullptr;
    QWidget *PanelBuild = nullptr;
    QProgressBar *BuildProgress = nullptr;
    QPushButton *BtnCancelBuild = nullptr;
    QTimer *TimerBuild = nullptr;

    // State.
    quorbel::TGSList FGSList;
    QVector<ImageControl *> FBallList;
    TFormShadow *FShadow = nullptr;
    QVector<qint32> FSelected;
    // The formula and the selection of the last generation: what the list's bets come from.
    std::optional<quorbel::TSortivo_GS> FLastFormula;
    QVector<qint32> FLastSelection;
    // The draw last typed into the check dialog, offered again for the rest of the run.
    QString FLastDraw;
    qint32 FMaxNumber = 0;
    // Bankers (胆码) in marking order, the conditions, and what the listed bets were made
    // for: the request and its bets (set by every generation).
    QVector<qint32> FBankers;
    bool FWideSelection = false; // up to 25 numbers also for the two first rules
    quorbel::StoredConditions FConditions;
    std::optional<quorbel::WheelRequest> FLastRequest;
    QVector<quorbel::TBet> FLastBets;
    // The build on the spot while it runs, what it was asked, and its budget.
    WheelBuildRunner *FBuild = nullptr;
    quorbel::WheelRequest FBuildRequest;
    double FBuildSeconds = 3.0;
    QElapsedTimer FBuildClock;
    int FBuildBest = 0;
    quorbel::TADList FADList;
    qint32 FADIndex = 0;
    QString FImageADURL;
    QString FLabelADURL;
    // Starts the download of a missing advertisement picture (tests put a fake here).
    std::function<void(QObject *receiver, const QString &url, const QString &supFolder, const QString &picFile,
                       int index)>
        FStartGetPic = quorbel::StartGetPicThread;

    // Set while the drag strip moves the window by hand (no window manager to
    // do it): the button that holds the move, and the pointer's place on the form.
    struct ManualDrag
    {
        Qt::MouseButton button;
        QPoint offset;
    };
    std::optional<ManualDrag> FDrag;
};
