/*
 * Tests SaveDialog through three replaceable hooks: a save responder that returns a path in place
 * of the user's choice, a question responder for the overwrite question, and a ModalDialogs
 * responder that receives each real modal dialog (the QFileDialog or a QMessageBox) instead of
 * letting it run. When a hook is empty, the next layer down is used. The save responder replaces
 * the whole file dialog, and without a question responder the overwrite question becomes a real
 * message box. cleanup empties all three hooks after every test so that none leaks into the next.
 * The tests cover the default-suffix rule, the overwrite question loop, the settings carried into
 * the file dialog, Qt's own texts in Chinese and the first folder shown.
 */
#include "platform/MessageBoxes.h"
#include "platform/ModalDialogs.h"
#include "platform/QtTranslations.h"
#include "platform/SaveDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorbel;

namespace {

// Every test uses the same setup: a title, one txt filter and the default suffix "txt", so the
// tests can compare against these literals.
SaveDialog textDialog()
{
    SaveDialog dialog;
    dialog.setTitle(QStringLiteral("保存"));
    dialog.setFilter(QStringLiteral("文本(*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    return dialog;
}

// Creates an empty file so that the path exists, which is what makes SaveDialog ask the overwrite
// question.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestSaveDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // As the program does at start-up.
    void initTestCase()
    {
        // Runs once before any test; the later checks on Qt's button and label texts rely on these
        // translations being installed.
        QVERIFY(InstallQtTranslations());
    }

    // Runs after each test function and each data row; empty functions bring back the real dialogs
    // for the next test.
    void cleanup()
    {
        SaveDialog::setResponder({});
        SaveDialog::setQuestionResponder({});
        ModalDialogs::setResponder({});
    }

    // The suffix is added only when the last name has none: an upper-case or foreign suffix stays
    // as typed, and the dot in "my.folder" does not count as a suffix.
    void defaultSuffixOnlyForNamesWithoutOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("no suffix") << "bets" << "bets.txt";
        QTest::newRow("txt") << "bets.txt" << "bets.txt";
        QTest::newRow("upper case") << "bets.TXT" << "bets.TXT";
        QTest::newRow("other suffix") << "bets.csv" << "bets.csv";
        QTest::newRow("dotted folder") << "my.folder/bets" << "my.folder/bets.txt";
    }
    void defaultSuffixOnlyForNamesWithoutOne()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        // Captures dir by reference; it must outlive execute, which it does because both live in
        // this scope.
        SaveDialog::setResponder([&](const SaveDialogRequest &) { return dir.filePath(typed); });
        SaveDialog dialog = textDialog();
        QVERIFY(dialog.execute(nullptr));
        QCOMPARE(dialog.fileName(), dir.filePath(chosen));
    }

    // Without a question responder the question is a real message box, which
    // a modal-dialog responder answers with its real buttons.
    void overwriteQuestionIsARealYesNoBox()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bets.txt"));
        touch(path);
        // Counts how often the save step ran, to show that a "no" answer sends the user back for
        // another choice.
        int choices = 0;
        SaveDialog::setResponder([&](const SaveDialogRequest &) {
            ++choices;
            return path;
        });
        QStringList answered;
        // Trace: the responder returns the existing path, the box is answered No, and the save
        // step runs again with the same path; that box is answered Yes and the dialog accepts. So
        // answered is no, yes and choices is 2.
        ModalDialogs::setResponder([&](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("确认另存为"));
            QCOMPARE(box->text(), QStringLiteral("bets.txt 已存在。\n要替换它吗？"));
            QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            const auto answer = answered.isEmpty() ? QMessageBox::No : QMessageBox::Yes;
            answered << (answer == QMessageBox::No ? QStringLiteral("no") : QStringLiteral("yes"));
            // Clicking the real button tests the box's own result, not an injected value.
            box->button(answer)->click();
        });
        SaveDialog dialog = textDialog();
        QVERIFY(dialog.execute(nullptr));
        QCOMPARE(answered, (QStringList{QStringLiteral("no"), QStringLiteral("yes")}));
        QCOMPARE(choices, 2);
        QCOMPARE(dialog.fileName(), path);
    }

    // Without any save responder the real file dialog is built and handed to
    // the modal-dialog wrapper.
    void realFileDialogCarriesTheSettings()
    {
        // The name set with setFileName must show up as the preselected file.
        QTemporaryDir dir;
        const QString proposed = dir.filePath(QStringLiteral("last.txt"));
        const QString picked = dir.filePath(QStringLiteral("picked.txt"));
        bool accept = false;
        ModalDialogs::setResponder([&](QDialog &dialog) {
            auto *files = qobject_cast<QFileDialog *>(&dialog);
            QVERIFY(files);
            QCOMPARE(files->windowTitle(), QStringLiteral("保存"));
            QCOMPARE(files->nameFilters(), QStringList{QStringLiteral("文本(*.txt)")});
            QCOMPARE(files->defaultSuffix(), QStringLiteral("txt"));
            QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
            // The file dialog's own overwrite confirmation is off because SaveDialog asks the
            // question itself. The non-native dialog is what lets later tests find its child
            // widgets by object name.
            QVERIFY(files->testOption(QFileDialog::DontConfirmOverwrite));
            QVERIFY(files->testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(files->selectedFiles().value(0), proposed);
            // First run: the dialog is rejected, so execute returns false and the earlier name
            // stays. Second run: picked is selected and the dialog accepted.
            if (!accept) {
                files->reject();
                return;
            }
            files->selectFile(picked);
            dialog.accept();
        });
        SaveDialog dialog = textDialog();
        dialog.setFileName(proposed);
        QVERIFY(!dialog.execute(nullptr));
        QCOMPARE(dialog.fileName(), proposed);

        accept = true;
        QVERIFY(dialog.execute(nullptr));
        QCOMPARE(dialog.fileName(), picked);
    }

    // Qt's own texts in the program's boxes come out in Chinese; the program's
    // own caption and text stay as they are.
    void messageBoxButtonReadsChinese()
    {
        // MessageBoxes::show goes through the same ModalDialogs hook, so the box can be inspected
        // without showing it.
        QString okText;
        QString caption;
        ModalDialogs::setResponder([&](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            QVERIFY(box);
            okText = box->button(QMessageBox::Ok)->text();
            caption = box->windowTitle();
            QCOMPARE(box->text(), QStringLiteral("最多选择 16 个号码"));
        });
        MessageBoxes::show(nullptr, QStringLiteral("最多选择 16 个号码"), QStringLiteral("提示"),
                           MessageIcon::Information);
        // "确定" comes from Qt's translation of the Ok button, while the caption given by the
        // program passes through unchanged.
        QCOMPARE(okText, QStringLiteral("确定"));
        QCOMPARE(caption, QStringLiteral("提示"));
    }

    // The dialog is shown for real so its widgets exist; they are found by the object names used
    // in QFileDialog's widget layout.
    void fileDialogSpeaksChinese()
    {
        QStringList buttons;
        QString fileNameLabel;
        QString lookInLabel;
        ModalDialogs::setResponder([&](QDialog &dialog) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            QVERIFY(box);
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            fileNameLabel = dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text();
            lookInLabel = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text();
            dialog.reject();
        });
        SaveDialog dialog = textDialog();
        QVERIFY(!dialog.execute(nullptr));
        // Sorted because QDialogButtonBox orders its buttons by platform layout.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("保存(&S)"), QStringLiteral("取消")}));
        QCOMPARE(fileNameLabel, QStringLiteral("文件名称(&N)："));
        QCOMPARE(lookInLabel, QStringLiteral("查找范围："));
    }

    // Save on an existing file asks over the open dialog; "no" keeps the
    // dialog open for another choice, "yes" takes the file.
    void overwriteQuestionIsAskedOverTheOpenDialog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bets.txt"));
        touch(path);
        QStringList events;
        QFileDialog *files = nullptr;
        // The hook runs first for the file dialog. While its Save click is still being handled, it
        // runs again for the nested question box, so files is already set in the box branch.
        ModalDialogs::setResponder([&](QDialog &dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                QCOMPARE(box->parentWidget(), files);
                QVERIFY(files->isVisible());
                QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
                QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
                // The first question is answered No and the second Yes. Each Save click then
                // records whether the file dialog is still visible, giving asked, open, asked,
                // closed.
                const bool yes = events.contains(QStringLiteral("asked"));
                events << QStringLiteral("asked");
                box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                return;
            }
            files = qobject_cast<QFileDialog *>(&dialog);
            QVERIFY(files);
            files->show();
            QVERIFY(QTest::qWaitForWindowExposed(files));
            auto *save = files->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save);
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Typing "bets" relies on the default suffix to reach the existing bets.txt.
            for (int attempt = 0; attempt < 2; ++attempt) {
                name->clear();
                QTest::keyClicks(name, QStringLiteral("bets"));
                QTest::mouseClick(save, Qt::LeftButton);
                events << (files->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
            }
        });
        SaveDialog dialog = textDialog();
        // Starting on other.txt shows that the final name came from what was typed.
        dialog.setFileName(dir.filePath(QStringLiteral("other.txt")));
        QVERIFY(dialog.execute(nullptr));
        QCOMPARE(events, (QStringList{QStringLiteral("asked"), QStringLiteral("open"), QStringLiteral("asked"),
                                      QStringLiteral("closed")}));
        QCOMPARE(dialog.fileName(), path);
    }

    // The folder the dialog shows when it opens, cancelled at once.
    static QString firstFolderShown()
    {
        // Rejects whatever dialog arrives and records the file dialog's folder. An unexpected
        // acceptance returns a marker that cannot equal any path, so the compare fails visibly.
        QString opened;
        ModalDialogs::setResponder([&](QDialog &dialog) {
            if (auto *files = qobject_cast<QFileDialog *>(&dialog))
                opened = files->directory().absolutePath();
            dialog.reject();
        });
        SaveDialog dialog = textDialog();
        if (dialog.execute(nullptr))
            return QStringLiteral("(accepted)");
        return opened;
    }

#ifdef Q_OS_WIN
    // Before any name was chosen the dialog opens in the user's documents
    // folder, which Windows names itself: not in the current folder.
    void firstDialogOpensInDocuments()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir(documents).exists());
        const QString opened = firstFolderShown();
        QCOMPARE(opened, QDir(documents).absolutePath());
    }
#else
    // Before any name was chosen the dialog opens in the documents folder, or
    // in home when there is none: not in the current folder.
    void firstDialogOpensInDocumentsOrHome_data()
    {
        // Each row says whether the fake home has a Documents folder, and which folder under the
        // temporary directory should open.
        QTest::addColumn<bool>("withDocuments");
        QTest::addColumn<QString>("folder");
        QTest::newRow("documents") << true << "home/Documents";
        QTest::newRow("no documents") << false << "home";
    }
    void firstDialogOpensInDocumentsOrHome()
    {
        QFETCH(bool, withDocuments);
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(withDocuments ? QStringLiteral("home/Documents") : QStringLiteral("home")));
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // HOME and XDG_CONFIG_HOME point into the temporary directory, so the documents location
        // depends only on the folders created above.
        qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config")))); // no user-dirs.dirs
        const QString opened = firstFolderShown();
        // Restored before QCOMPARE, because a failing QCOMPARE returns at once and would leave the
        // environment changed.
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(opened, dir.filePath(folder));
    }
#endif
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSaveDialog)
#include "test_save_dialog.moc"
