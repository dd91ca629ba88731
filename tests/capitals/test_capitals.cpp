// The rule by which letters become capitals, and the office's passwords kept by it: a login
// checks what the box gives, and a password an earlier version hashed in full capitals
// ("SS" for "ß"), or an older file kept so in the clear, still lets its office in.

#include <SQLiteCpp/Database.h>

#include <QTemporaryDir>
#include <QtTest>

#include "store/capitals.h"
#include "store/office_login.h"
#include "store/passwords.h"
#include "store/query.h"
#include "support/fixtures.h"

using fixtures::text;
using store::LoginOutcome;

namespace {

QString fromCodePoints(std::initializer_list<char32_t> codePoints) {
  return QString::fromUcs4(std::data(codePoints), qsizetype(codePoints.size()));
}

const QString kDeseretSmall = fromCodePoints({0x10428, 0x10429});    // two letters outside the BMP
const QString kDeseretCapital = fromCodePoints({0x10400, 0x10401});  // their capitals
const QString kEmoji = fromCodePoints({0x1F600});

QString storedPassword(const fixtures::OfficeDatabase& db) {
  SQLite::Database raw(db.path().toStdString());
  store::Query q(raw, "select passdb from xy where user = 'admin'");
  q.openFirst();
  return q.first(0).toString();
}

}  // namespace

class TestCapitals : public QObject {
  Q_OBJECT
 private slots:
  void eachCharacterBecomesItsOneCapital_data();
  void eachCharacterBecomesItsOneCapital();
  void everyCodePointKeepsTheLengthAndStaysInCapitals();
  void loginTakesThePasswordAsTheBoxGivesIt_data();
  void loginTakesThePasswordAsTheBoxGivesIt();
};

void TestCapitals::eachCharacterBecomesItsOneCapital_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("capitals");
  QTest::newRow("plain letters and digits") << "rahasia99" << "RAHASIA99";
  QTest::newRow("sharp s has no one-character capital") << QString::fromUtf8("straße99")
                                                         << QString::fromUtf8("STRAßE99");
  QTest::newRow("ligature fi stays") << QString::fromUtf8("ﬁx") << QString::fromUtf8("ﬁX");
  QTest::newRow("n with apostrophe stays") << QString::fromUtf8("ŉa") << QString::fromUtf8("ŉA");
  QTest::newRow("accented letter") << QString::fromUtf8("é") << QString::fromUtf8("É");
  QTest::newRow("y with diaeresis") << QString::fromUtf8("ÿ") << QString::fromUtf8("Ÿ");
  QTest::newRow("micro sign becomes Greek") << QString::fromUtf8("µ") << QString::fromUtf8("Μ");
  QTest::newRow("dz digraph") << QString::fromUtf8("ǆǅ") << QString::fromUtf8("ǄǄ");
  QTest::newRow("letters with emoji") << QString::fromUtf8("aku") + kEmoji + QString::fromUtf8("ß")
                                      << QString::fromUtf8("AKU") + kEmoji + QString::fromUtf8("ß");
  QTest::newRow("letters outside the BMP") << kDeseretSmall + "a" << kDeseretCapital + "A";
  QTest::newRow("capitals stay") << QString::fromUtf8("STRAßE ÉŸ") << QString::fromUtf8("STRAßE ÉŸ");
  QTest::newRow("lone surrogates stay") << QString("a") + QChar(0xD801) + "b" + QChar(0xDC28)
                                        << QString("A") + QChar(0xD801) + "B" + QChar(0xDC28);
  QTest::newRow("empty") << "" << "";
}

void TestCapitals::eachCharacterBecomesItsOneCapital() {
  QFETCH(QString, text);
  QFETCH(QString, capitals);
  QCOMPARE(store::toCapitalsKeepingLength(text), capitals);
}

// The boxes and the store apply the rule again to what it gave: it must change nothing then.
void TestCapitals::everyCodePointKeepsTheLengthAndStaysInCapitals() {
  QStringList failures;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const QString one = QString::fromUcs4(&c, 1);
    const QString capital = store::toCapitalsKeepingLength(one);
    if (capital.size() != one.size() || store::toCapitalsKeepingLength(capital) != capital)
      failures << QString::number(uint(c), 16);
  }
  QVERIFY2(failures.isEmpty(), qPrintable(failures.join(' ')));
}

void TestCapitals::loginTakesThePasswordAsTheBoxGivesIt_data() {
  QTest::addColumn<QString>("stored");  // hashed, unless "in the clear"
  QTest::addColumn<bool>("inTheClear");
  QTest::addColumn<QString>("typed");   // as the box gives it
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<bool>("replaced");  // by the hash of the password as typed
  const QString password = QString::fromUtf8("STRAßE99");
  QTest::newRow("stored as typed today") << password << false << password << true << false;
  QTest::newRow("hashed in full capitals: pasted earlier") << "STRASSE99" << false << password << true << false;
  QTest::newRow("hashed as typed straight through earlier") << "STRASE99S" << false << password << true << false;
  QTest::newRow("ligature pasted earlier") << "FIX" << false << QString::fromUtf8("ﬁX") << true << false;
  QTest::newRow("ligature typed earlier") << "FXI" << false << QString::fromUtf8("ﬁX") << true << false;
  // The earlier box took 50 characters and cut the grown capitals there.
  QTest::newRow("grown past the earlier box's limit")
      << QString(48, 'A') + "SS" << false << QString(48, 'A') + QString::fromUtf8("ßB") << true << false;
  QTest::newRow("another password with sharp s") << "STRASSE98" << false << password << false << false;
  QTest::newRow("full capitals typed today are another password") << password << false << "STRASSE99" << false
                                                                  << false;
  QTest::newRow("no earlier form for plain letters") << "RAHASIA" << false << "rahasia" << false << false;
  // A password an older file kept in the clear lets in what its hash would.
  QTest::newRow("full capitals in the clear") << "STRASSE99" << true << password << true << true;
  QTest::newRow("typed straight through earlier, in the clear") << "STRASE99S" << true << password << true
                                                                << true;
  QTest::newRow("another password with sharp s, in the clear") << "STRASSE98" << true << password << false
                                                               << false;
  QTest::newRow("sharp s in the clear") << password << true << password << true << true;
}

void TestCapitals::loginTakesThePasswordAsTheBoxGivesIt() {
  QFETCH(QString, stored);
  QFETCH(bool, inTheClear);
  QFETCH(QString, typed);
  QFETCH(bool, accepted);
  QFETCH(bool, replaced);
  QTemporaryDir dir;
  fixtures::OfficeDatabase db(dir.filePath("x.db"));
  const QString before = inTheClear ? stored : store::hashPassword(stored);
  db.addOfficeIdentity("IDEN", "admin", before);
  SQLite::Database raw(db.path().toStdString(), SQLite::OPEN_READWRITE);
  QCOMPARE(store::checkLogin(raw, "admin", typed, "UNIVERSITAS"),
           accepted ? LoginOutcome::Accepted : LoginOutcome::Refused);
  const QString after = storedPassword(db);
  QCOMPARE(after != before, replaced);
  if (!accepted) return;
  // Every password that opened the office before still does: the one given, and the one the
  // stored hash was made of ("STRASSE99" typed in capitals today).
  QCOMPARE(store::checkLogin(raw, "admin", typed, "UNIVERSITAS"), LoginOutcome::Accepted);
  QCOMPARE(store::checkLogin(raw, "admin", stored, "UNIVERSITAS"), LoginOutcome::Accepted);
  QCOMPARE(storedPassword(db), after);
  if (!replaced) return;
  // A password in the clear is kept from then on as the hash of what was stored.
  QVERIFY(store::isPasswordHash(after));
  QVERIFY(store::checkPassword(after, stored).matches);
}

QTEST_GUILESS_MAIN(TestCapitals)
#include "test_capitals.moc"
