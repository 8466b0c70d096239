// The settings store: where it lives, letter case of names, and the five
// ways a stored text is read.
#include "common/fixtures.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstSettingsStore : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<fixtures::TempSettings> m_settings;

    // Stores `stored` under Defaults\Value unless it is null (never written).
    static void store(const QString &stored)
    {
        if (!stored.isNull())
            SaveSetting(QStringLiteral("Defaults"), QStringLiteral("Value"), stored);
    }

private slots:
    void init()
    {
        m_settings.reset(new fixtures::TempSettings);
        QVERIFY(m_settings->isValid());
    }

    void fileLivesUnderTheConfigFolder()
    {
        QVERIFY(SettingsStore::filePath().startsWith(m_settings->path() + QLatin1Char('/')));
        QVERIFY(SettingsStore::filePath().endsWith(QLatin1String("Cantiva3_Vedo.ini")));
        SaveSetting(QStringLiteral("Reminder"), QStringLiteral("Auto"), QStringLiteral("False"));
        QVERIFY(QFile::exists(SettingsStore::filePath()));

        // A second folder is a second store: the path is not cached.
        QTemporaryDir other;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(other.path()));
        QCOMPARE(GetSetting(QStringLiteral("Reminder"), QStringLiteral("Auto"), QStringLiteral("none")),
                 QStringLiteral("none"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settings->path()));
        QCOMPARE(GetSetting(QStringLiteral("Reminder"), QStringLiteral("Auto")), QStringLiteral("False"));
    }

    void textRoundTrips_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty text is a value") << QString(QLatin1String(""));
        QTest::newRow("hex bytes with commas") << QStringLiteral("1B,2A,00,00");
        QTest::newRow("commas and blanks") << QStringLiteral("Will owner, of car - collect it.");
        QTest::newRow("blanks around") << QStringLiteral("  A:  ");
        QTest::newRow("backslash path") << QStringLiteral("Favourites\\Sunset.jpg");
        QTest::newRow("looks like a variant") << QStringLiteral("@Variant(x)");
        QTest::newRow("non-ASCII") << QStringLiteral("Cantique de No\u00ebl \u00a3");
    }
    void textRoundTrips()
    {
        QFETCH(QString, value);
        SaveSetting(QStringLiteral("Message"), QStringLiteral("Text"), value);
        const QString read = GetSetting(QStringLiteral("Message"), QStringLiteral("Text"),
                                        QStringLiteral("default"));
        QCOMPARE(read, value);
    }

    void namesIgnoreLetterCase()
    {
        SaveSetting(QStringLiteral("Prep Screen Position"), QStringLiteral("Left"), QStringLiteral("120"));
        QCOMPARE(GetSetting(QStringLiteral("prep screen position"), QStringLiteral("LEFT")),
                 QStringLiteral("120"));

        // Writing in another case updates the key that is there.
        SaveSetting(QStringLiteral("PREP SCREEN POSITION"), QStringLiteral("left"), QStringLiteral("240"));
        QCOMPARE(SettingsStore::sections(), QStringList{QStringLiteral("Prep Screen Position")});
        QCOMPARE(SettingsStore::keys(QStringLiteral("prep Screen position")),
                 QStringList{QStringLiteral("Left")});
        QCOMPARE(GetSetting(QStringLiteral("Prep Screen Position"), QStringLiteral("Left")),
                 QStringLiteral("240"));

        // A new key goes into the section that is there.
        SaveSetting(QStringLiteral("prep screen position"), QStringLiteral("Top"), QStringLiteral("60"));
        QCOMPARE(SettingsStore::sections().size(), 1);
        QCOMPARE(SettingsStore::keys(QStringLiteral("Prep Screen Position")).size(), 2);
    }

    void missingKeyGivesDefault()
    {
        QCOMPARE(GetSetting(QStringLiteral("Defaults"), QStringLiteral("Hardware"), QStringLiteral("Single")),
                 QStringLiteral("Single"));
        SaveSetting(QStringLiteral("Defaults"), QStringLiteral("Other"), QStringLiteral("x"));
        QCOMPARE(GetSetting(QStringLiteral("Defaults"), QStringLiteral("Hardware"), QStringLiteral("Single")),
                 QStringLiteral("Single"));
        QVERIFY(!SettingsStore::hasSetting(QStringLiteral("Defaults"), QStringLiteral("Hardware")));
        QCOMPARE(SettingsStore::readWholeNumber(QStringLiteral("Message"), QStringLiteral("Back"), 33023), 33023);
        QCOMPARE(SettingsStore::readBoolean(QStringLiteral("Defaults"), QStringLiteral("CopyrightVisible"), true),
                 true);
        QCOMPARE(SettingsStore::readNumberRounded(QStringLiteral("Defaults"), QStringLiteral("FontSize"), 40), 40.0);
    }

    void deleteSetting()
    {
        SaveSetting(QStringLiteral("Email"), QStringLiteral("Recp1"), QStringLiteral("a@example.org"));
        SaveSetting(QStringLiteral("Email"), QStringLiteral("Recp2"), QStringLiteral("b@example.org"));
        DeleteSetting(QStringLiteral("EMAIL"), QStringLiteral("recp1"));
        QVERIFY(!SettingsStore::hasSetting(QStringLiteral("Email"), QStringLiteral("Recp1")));
        QVERIFY(SettingsStore::hasSetting(QStringLiteral("Email"), QStringLiteral("Recp2")));
        DeleteSetting(QStringLiteral("email"));
        QVERIFY(SettingsStore::sections().isEmpty());
    }

    void readEquals_data()
    {
        QTest::addColumn<QString>("stored"); // null: never written
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<bool>("equal");
        QTest::newRow("missing, default equal") << QString() << "Single" << "Single" << true;
        QTest::newRow("same text") << "Single" << "Single" << "Single" << true;
        QTest::newRow("lower case differs") << "single" << "Single" << "Single" << false;
        QTest::newRow("no vs No") << "no" << "No" << "No" << false;
        QTest::newRow("trailing blank differs") << "800 " << "800" << "800" << false;
    }
    void readEquals()
    {
        QFETCH(QString, stored);
        QFETCH(QString, defaultValue);
        QFETCH(QString, literal);
        QFETCH(bool, equal);
        store(stored);
        QCOMPARE(SettingsStore::readEquals(QStringLiteral("Defaults"), QStringLiteral("Value"), defaultValue, literal),
                 equal);
    }

    void readNumber_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("number");
        QTest::addColumn<double>("rounded");
        QTest::newRow("missing") << QString() << 5.0 << 5.0; // default 5
        QTest::newRow("whole") << "90" << 90.0 << 90.0;
        QTest::newRow("40.5 to even") << "40.5" << 40.5 << 40.0;
        QTest::newRow("41.5 to even") << "41.5" << 41.5 << 42.0;
        QTest::newRow("40.51 up") << "40.51" << 40.51 << 41.0;
        QTest::newRow("negative half") << "-2.5" << -2.5 << -2.0;
        QTest::newRow("leading number") << "12abc" << 12.0 << 12.0;
        QTest::newRow("blanks first") << "  7 px" << 7.0 << 7.0;
        QTest::newRow("no number") << "abc" << 0.0 << 0.0;
        QTest::newRow("True is 0") << "True" << 0.0 << 0.0;
        QTest::newRow("empty is 0") << "" << 0.0 << 0.0;
        QTest::newRow("fraction only") << ".5x" << 0.5 << 0.0;
        QTest::newRow("exponent") << "1e2" << 100.0 << 100.0;
        QTest::newRow("bare e") << "3e" << 3.0 << 3.0;
        QTest::newRow("sign alone") << "-" << 0.0 << 0.0;
    }
    void readNumber()
    {
        QFETCH(QString, stored);
        QFETCH(double, number);
        QFETCH(double, rounded);
        store(stored);
        QCOMPARE(SettingsStore::readNumber(QStringLiteral("Defaults"), QStringLiteral("Value"), 5), number);
        QCOMPARE(SettingsStore::readNumberRounded(QStringLiteral("Defaults"), QStringLiteral("Value"), 5), rounded);
    }

    void readWholeNumber_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected"); // default is -7
        QTest::newRow("missing") << QString() << -7;
        QTest::newRow("colour") << "16777215" << 16777215;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("blanks around") << " 33023 " << 33023;
        QTest::newRow("fraction rounds to even") << "12.5" << 12;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        QTest::newRow("too large") << "2147483648" << -7;
        QTest::newRow("trailing letters") << "12x" << -7;
        QTest::newRow("letters") << "abc" << -7;
        QTest::newRow("empty") << "" << -7;
    }
    void readWholeNumber()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        store(stored);
        QCOMPARE(SettingsStore::readWholeNumber(QStringLiteral("Defaults"), QStringLiteral("Value"), -7), expected);
    }

    void readBoolean_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("missing, default true") << QString() << true << true;
        QTest::newRow("missing, default false") << QString() << false << false;
        QTest::newRow("True") << "True" << false << true;
        QTest::newRow("False") << "False" << true << false;
        QTest::newRow("true lower case") << "true" << false << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("7") << "7" << false << true;
        QTest::newRow("-1") << "-1" << false << true;
        QTest::newRow("yes gives default true") << "yes" << true << true;
        QTest::newRow("yes gives default false") << "yes" << false << false;
        QTest::newRow("empty gives default") << "" << true << true;
        QTest::newRow("1x gives default") << "1x" << false << false;
    }
    void readBoolean()
    {
        QFETCH(QString, stored);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        store(stored);
        QCOMPARE(SettingsStore::readBoolean(QStringLiteral("Defaults"), QStringLiteral("Value"), defaultValue),
                 expected);
    }
};

QTEST_GUILESS_MAIN(TstSettingsStore)
#include "tst_settingsstore.moc"
