// The boxes that turn letters into capitals, as the user types and pastes into them: the login's
// password, "Password Lama", "Password Baru" and the office identity's boxes show the same text
// whichever way it came in, with the cursor after what was typed last; the identity stores it as
// shown, and a password set one way lets its office in the other way after "7" and a restart.

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/UTAMA2.h"
#include "editors/setting.h"
#include "store/passwords.h"
#include "store/query.h"
#include "support/app_harness.h"

using fixtures::text;
using store::LevelId;

namespace {

QString fromCodePoints(std::initializer_list<char32_t> codePoints) {
  return QString::fromUcs4(std::data(codePoints), qsizetype(codePoints.size()));
}

const QString kEmoji = fromCodePoints({0x1F600});
const QString kDeseretSmall = fromCodePoints({0x10428});    // a letter outside the BMP
const QString kDeseretCapital = fromCodePoints({0x10400});  // its capital

// How the user puts a text into an empty box.
enum class Way { KeyClicks, Keys, KeysOutOfOrder, Pasted };
const Way kWays[] = {Way::KeyClicks, Way::Keys, Way::KeysOutOfOrder, Way::Pasted};

const char* wayName(Way way) {
  switch (way) {
    case Way::KeyClicks: return "QTest::keyClicks";
    case Way::Keys: return "one key per character";
    case Way::KeysOutOfOrder: return "second half typed first, then Home and the first half";
    case Way::Pasted: return "pasted";
  }
  return "";
}

// The characters of `text`, a surrogate pair kept together as a keyboard delivers it.
QStringList characters(const QString& text) {
  QStringList list;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    list << text.mid(i, units);
    i += units;
  }
  return list;
}

void typeKeys(QLineEdit* box, const QStringList& keys) {
  for (const QString& key : keys) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, key, Qt::NoModifier);
}

// QTest::keyClicks has keys for the Latin-1 characters up to "ß", none for the small accented
// letters above it nor for anything beyond Latin-1.
bool keyClicksCanType(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xDF; });
}

// Empties `box` and puts `text` into it the `way` the user does; gives where the cursor should
// stand then: after what was typed last.
int enter(QLineEdit* box, const QString& text, Way way) {
  box->setFocus();
  box->clear();
  const QStringList keys = characters(text);
  const qsizetype half = keys.size() / 2;
  switch (way) {
    case Way::KeyClicks:
      QTest::keyClicks(box, text);
      break;
    case Way::Keys:
      typeKeys(box, keys);
      break;
    case Way::KeysOutOfOrder:
      typeKeys(box, keys.mid(half));
      QTest::keyClick(box, Qt::Key_Home);
      typeKeys(box, keys.mid(0, half));
      return int(keys.mid(0, half).join(QString()).size());
    case Way::Pasted:
      QGuiApplication::clipboard()->setText(text);
      box->paste();
      break;
  }
  return int(text.size());
}

bool shown(QWidget* w) { return !w->isHidden(); }
bool menuShown(AppHarness& h) { return shown(h.control<QWidget>("menuArea")) && !shown(h.control<QWidget>("Panel3")); }

// A university that has logged in before, with password `password` ("RAHASIA" unless given; its
// hash is stored) and its whole identity.
QString placeOffice(AppHarness& h, const QString& password = QStringLiteral("RAHASIA")) {
  fixtures::OfficeDatabase db = h.newDatabase();
  db.add({{"a", text(h.level().identityType)}, {"user", text("admin")},
          {"passdb", text(store::hashPassword(password))}, {"jpt", text("UNIVERSITAS")},
          {"pt", text("UNIVERSITAS CAHAYA")}, {"rektor", text("Prof. Ani")}, {"fakultas", text("TEKNIK")},
          {"dekan", text("Dr. Budi")}, {"a3", text("FAKULTAS")}, {"u", text("BANDUNG")}, {"v", text("0011")},
          {"w", text("0022")}, {"logo", store::Value::blob(fixtures::jpeg())}});
  return h.placeWorkingFile(db);
}

bool start(AppHarness& h) {
  if (!h.start()) return false;
  h.openDatabaseNow();
  return true;
}

bool logIn(AppHarness& h) {
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  h.control<QLineEdit>("Edit9")->setText("RAHASIA");
  h.form1().Button5Click();
  return menuShown(h);
}

// Opens the settings window by button "10"; it opens with its password boxes empty.
TForm11* openSettings(AppHarness& h) {
  h.control<QPushButton>("BitBtn10")->click();
  return h.app().form11();
}

// The box of a row, reached as the user reaches it.
QLineEdit* reachBox(AppHarness& h, const QString& box) {
  if (box == "login password") return h.control<QLineEdit>("Edit9");
  if (!logIn(h)) return nullptr;
  if (box == "Password Lama") return openSettings(h)->findChild<QLineEdit*>("Edit1");
  if (box == "Password Baru") return openSettings(h)->findChild<QLineEdit*>("Edit2");
  h.form1().BitBtn1Click();
  return h.control<QLineEdit>(box == "identity name" ? "Edit1" : "Edit17");
}

QString storedIdentity(AppHarness& h, const QString& column) {
  store::Query q(h.form1().ZConnection1, QStringLiteral("select %1 from xy where a = :type").arg(column));
  q.bindText("type", h.level().identityType).openFirst();
  return q.first(0).toString();
}

}  // namespace

class TestCapitalBoxes : public QObject {
  Q_OBJECT
 private slots:
  void typedAndPastedTextsAreTheSame_data();
  void typedAndPastedTextsAreTheSame();
  void passwordBoxesTakeWhatTheLoginBoxTakes_data();
  void passwordBoxesTakeWhatTheLoginBoxTakes();
  void passwordSetOneWayLogsInTheOtherAfterARestart_data();
  void passwordSetOneWayLogsInTheOtherAfterARestart();
  void loginThroughAnEarlierFormKeepsEveryFormAfterARestart_data();
  void loginThroughAnEarlierFormKeepsEveryFormAfterARestart();
};

void TestCapitalBoxes::typedAndPastedTextsAreTheSame_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  const std::pair<QString, QString> passwords[] = {
      {QString::fromUtf8("straße99"), QString::fromUtf8("STRAßE99")},
      {QString::fromUtf8("ﬁx"), QString::fromUtf8("ﬁX")},
      {QString::fromUtf8("é"), QString::fromUtf8("É")},
      {QString::fromUtf8("aku") + kEmoji + QString::fromUtf8("ßa"),
       QString::fromUtf8("AKU") + kEmoji + QString::fromUtf8("ßA")},
      {kDeseretSmall + QString::fromUtf8("ßx"), kDeseretCapital + QString::fromUtf8("ßX")},
  };
  for (const char* box : {"login password", "Password Lama", "Password Baru"})
    for (const auto& [typed, shown] : passwords)
      QTest::newRow(qPrintable(QString(box) + ' ' + typed)) << box << typed << shown;
  // The identity's boxes take only what Windows-1252 holds: a letter whose capital it does not
  // hold stays as typed.
  const std::pair<QString, QString> identity[] = {
      {QString::fromUtf8("Straßburg"), QString::fromUtf8("STRAßBURG")},
      {QString::fromUtf8("é"), QString::fromUtf8("É")},
      {QString::fromUtf8("µm ƒ"), QString::fromUtf8("µM ƒ")},
  };
  for (const char* box : {"identity city", "identity name"})
    for (const auto& [typed, shown] : identity)
      QTest::newRow(qPrintable(QString(box) + ' ' + typed)) << box << typed << shown;
}

void TestCapitalBoxes::typedAndPastedTextsAreTheSame() {
  QFETCH(QString, box);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  AppHarness h(LevelId::University);
  placeOffice(h);
  QVERIFY(start(h));
  QLineEdit* edit = reachBox(h, box);
  QVERIFY(edit);
  for (Way way : kWays) {
    if (way == Way::KeyClicks && !keyClicksCanType(typed)) continue;
    const int cursor = enter(edit, typed, way);
    QVERIFY2(edit->text() == shown, qPrintable(QString("%1: %2").arg(wayName(way), edit->text())));
    QVERIFY2(edit->cursorPosition() == cursor, wayName(way));
    if (!box.startsWith("identity")) continue;
    // Saved as shown, and shown so again.
    h.dialogs.clear();
    h.control<QPushButton>("Button3")->click();
    QCOMPARE(h.dialogs.texts(), QStringList{"Data berhasil tersimpan"});
    QCOMPARE(storedIdentity(h, box == "identity name" ? "pt" : "u"), shown);
    h.form1().BitBtn1Click();
    QCOMPARE(edit->text(), shown);
  }
}

void TestCapitalBoxes::passwordBoxesTakeWhatTheLoginBoxTakes_data() {
  QTest::addColumn<QString>("box");
  for (const char* box : {"login password", "Password Lama", "Password Baru"}) QTest::newRow(box) << box;
}

// Each password box takes 50 characters, typed or pasted: what one takes another takes too.
void TestCapitalBoxes::passwordBoxesTakeWhatTheLoginBoxTakes() {
  QFETCH(QString, box);
  AppHarness h(LevelId::University);
  placeOffice(h);
  QVERIFY(start(h));
  QLineEdit* edit = reachBox(h, box);
  QVERIFY(edit);
  const QString typed = QString(30, QChar(0xDF)) + QString(30, 'a');
  const QString taken = QString(30, QChar(0xDF)) + QString(20, 'A');
  for (Way way : {Way::KeyClicks, Way::Pasted}) {
    enter(edit, typed, way);
    QVERIFY2(edit->text() == taken, wayName(way));
  }
}

void TestCapitalBoxes::passwordSetOneWayLogsInTheOtherAfterARestart_data() {
  QTest::addColumn<int>("setWay");
  QTest::addColumn<int>("loginWay");
  QTest::newRow("pasted into Password Baru, typed at the login") << int(Way::Pasted) << int(Way::Keys);
  QTest::newRow("pasted into Password Baru, typed out of order at the login")
      << int(Way::Pasted) << int(Way::KeysOutOfOrder);
  QTest::newRow("typed into Password Baru, pasted at the login") << int(Way::Keys) << int(Way::Pasted);
}

void TestCapitalBoxes::passwordSetOneWayLogsInTheOtherAfterARestart() {
  QFETCH(int, setWay);
  QFETCH(int, loginWay);
  const QString password = QString::fromUtf8("straße99ﬁ") + kEmoji + QString::fromUtf8("é");
  AppHarness h(LevelId::University);
  const QString archive = placeOffice(h);
  QVERIFY(start(h));
  QVERIFY(logIn(h));
  TForm11* settings = openSettings(h);
  settings->findChild<QLineEdit*>("Edit1")->setText("RAHASIA");
  enter(settings->findChild<QLineEdit*>("Edit2"), password, Way(setWay));
  h.dialogs.clear();
  settings->findChild<QPushButton*>("BitBtn1")->click();
  QCOMPARE(h.dialogs.texts(), QStringList{"Password berhasil diubah"});
  h.control<QPushButton>("Button1")->click();  // "7"
  QVERIFY(h.app().isTerminated());

  AppHarness next(h.level().id, h.workingFolder());
  QVERIFY(QFile::copy(archive, next.programFile(QFileInfo(archive).fileName())));
  QVERIFY(start(next));
  next.control<QComboBox>("ComboBox2")->setEditText("admin");
  QLineEdit* login = next.control<QLineEdit>("Edit9");
  // The same password in full capitals is another password.
  enter(login, password.toUpper(), Way::Pasted);
  next.form1().Button5Click();
  QCOMPARE(next.dialogs.texts(), QStringList{"Login gagal, silahkan coba lagi"});
  next.dialogs.clear();
  enter(login, password, Way(loginWay));
  next.form1().Button5Click();
  QVERIFY2(menuShown(next), qPrintable(next.dialogs.texts().join('|')));
}

void TestCapitalBoxes::loginThroughAnEarlierFormKeepsEveryFormAfterARestart_data() {
  QTest::addColumn<QString>("later");  // the password typed at the login after the restart
  QTest::addColumn<int>("way");
  QTest::newRow("with ss, typed") << "strasse99" << int(Way::Keys);
  QTest::newRow("in full capitals, pasted") << "STRASSE99" << int(Way::Pasted);
  QTest::newRow("with sharp s again, typed") << QString::fromUtf8("straße99") << int(Way::Keys);
}

// An earlier version hashed the office's password in full capitals: "STRASSE99", of "strasse99"
// typed or "straße99" pasted. A login typed "straße99" lets the office in through that form, and
// after "7" and a restart every password that opened the office before still does.
void TestCapitalBoxes::loginThroughAnEarlierFormKeepsEveryFormAfterARestart() {
  QFETCH(QString, later);
  QFETCH(int, way);
  AppHarness h(LevelId::University);
  const QString archive = placeOffice(h, QStringLiteral("STRASSE99"));
  QVERIFY(start(h));
  h.control<QComboBox>("ComboBox2")->setEditText("admin");
  enter(h.control<QLineEdit>("Edit9"), QString::fromUtf8("straße99"), Way::Keys);
  h.form1().Button5Click();
  QVERIFY2(menuShown(h), qPrintable(h.dialogs.texts().join('|')));
  h.control<QPushButton>("Button1")->click();  // "7"
  QVERIFY(h.app().isTerminated());

  AppHarness next(h.level().id, h.workingFolder());
  QVERIFY(QFile::copy(archive, next.programFile(QFileInfo(archive).fileName())));
  QVERIFY(start(next));
  next.control<QComboBox>("ComboBox2")->setEditText("admin");
  enter(next.control<QLineEdit>("Edit9"), later, Way(way));
  next.form1().Button5Click();
  QVERIFY2(menuShown(next), qPrintable(next.dialogs.texts().join('|')));
}

QTEST_MAIN(TestCapitalBoxes)
#include "test_capital_boxes.moc"
