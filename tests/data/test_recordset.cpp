// Connection and Recordset on a real SQLite file: opening, the program's statements, sort, filter,
// bookmarks, and writes that reach the file whole or not at all.
#include "Errors.h"
#include "Rights.h"
#include "TestDb.h"

#include "platform/basic/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using testdb::numbers;
using testdb::query;

namespace {

// Fixture: each test gets its own temporary directory holding a freshly built materials file and a
// connection to it from testdb::open, so rows written or deleted by one test never show in
// another.
class RecordsetTest : public ::testing::Test {
protected:
    // The order matters: the directory must be valid before a path is taken from it, and the file
    // must exist before it is opened, since Open never creates a missing file.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("MaterialiQor.dms");
        testdb::makeMaterials(path);
        cn = testdb::open(path);
    }
    // Declared before cn, so members are destroyed in reverse order: the connection goes first,
    // and only then does the directory remove the file.
    QTemporaryDir dir;
    QString path;
    std::shared_ptr<data::Connection> cn;
};

// Runs f and returns the number of the error it raised, also expecting a non-empty description. If
// nothing is raised, the test is marked failed and 0 is returned, so callers comparing with
// EXPECT_NE(..., 0) fail as well.
long errorNumber(const std::function<void()>& f) {
    const auto e = testing_support::RaisedError(f);
    if (!e) {
        ADD_FAILURE() << "no error raised";
        return 0;
    }
    EXPECT_FALSE(e->description().empty());
    return e->number();
}

} // namespace

// Each path is something Open must refuse: a missing file, random bytes, a database holding only
// an unrelated table, a text file, a directory, and a real materials file cut short.
TEST(ConnectionOpen, RefusesWhatIsNotAMaterialsDatabase) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.dms");
    const QString random = dir.filePath("random.dms");
    const QString noTable = dir.filePath("notable.dms");
    const QString text = dir.filePath("text.dms");
    const QString folder = dir.filePath("folder.dms");
    const QString truncated = dir.filePath("truncated.dms");
    {
        QFile f(random);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes(8192, '\0');
        // The bytes differ on every run, so the refusal cannot depend on what they happen to be.
        for (auto& b : bytes) b = static_cast<char>(QRandomGenerator::global()->bounded(256));
        f.write(bytes);
    }
    // A well-formed database that lacks the program's table, so opening must check the content and
    // not only that the file is a database.
    testdb::exec(noTable, "CREATE TABLE Altro (x INTEGER);");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Numero;Descrizione\n1;Abete\n");
    }
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // A complete materials file is built first, so the truncated copy starts with a genuine
        // header and fails only for what is cut away.
        testdb::makeMaterials(truncated);
        QFile f(truncated);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.resize(100); // header only
    }
    // For every bad path, Open must throw a platform::Error with a non-zero number and a
    // description, and leave the connection closed; reaching the line after Open counts as a
    // failure.
    for (const QString& p : {missing, random, noTable, text, folder, truncated}) {
        SCOPED_TRACE(p.toStdString());
        data::Connection cn;
        cn.CursorLocation(data::adUseClient);
        try {
            cn.Open("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + p + ";");
            ADD_FAILURE() << "opened";
        } catch (const platform::Error& e) {
            EXPECT_NE(e.number(), 0);
            EXPECT_FALSE(e.description().empty());
        }
        EXPECT_EQ(cn.State(), data::adStateClosed);
    }
    // Checked after the loop, because the loop's attempt on the missing path is the only one that
    // could have created it.
    EXPECT_FALSE(QFileInfo::exists(missing)) << "opening must never create the file";
}

TEST(ConnectionOpen, ReadsTheDataSourceOfTheConnectionText) {
    QTemporaryDir dir;
    // A path may hold ';' (and even what looks like a key), blanks and accents.
    ASSERT_TRUE(QDir(dir.path()).mkpath("a;b=c"));
    const QString semicolons = dir.filePath("a;b=c/x;.dms");
    testdb::makeMaterials(semicolons);
    // The same file is reached with Data Source first, with it last, and followed by an empty
    // password key; each time, the 9 rows of Legno prove the right file was opened.
    for (const QString& text : {"PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + semicolons + ";",
                                "Data Source=" + semicolons + ";Provider=Microsoft.Jet.OLEDB.4.0;",
                                "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + semicolons +
                                    ";Jet OLEDB:Database Password=;"}) {
        SCOPED_TRACE(text.toStdString());
        data::Connection withSemicolons;
        withSemicolons.Open(text, "", "", -1);
        // query takes a shared_ptr; the no-op deleter lets it borrow the stack connection without
        // deleting it when the pointer goes away.
        EXPECT_EQ(testdb::query(std::shared_ptr<data::Connection>(&withSemicolons, [](auto*) {}),
                                "Select * from Legno ")
                      ->RecordCount(),
                  9);
    }
    const QString p = dir.filePath("con spazi e àccenti.dms");
    testdb::makeMaterials(p);
    data::Connection cn;
    EXPECT_EQ(cn.State(), data::adStateClosed);
    // Lower-case keys and blanks around the key, the '=' and the value must be trimmed, while the
    // blanks inside the path itself are kept.
    cn.Open("provider=Microsoft.Jet.OLEDB.4.0; data source = " + p + " ;", "", "", -1);
    EXPECT_EQ(cn.State(), data::adStateOpen);
    // Opening a connection that is already open raises 3705 and, as checked before this line, it
    // was open.
    EXPECT_EQ(errorNumber([&] { cn.Open("PROVIDER=x;Data Source=" + p + ";"); }), 3705);
    cn.Close();
    EXPECT_EQ(cn.State(), data::adStateClosed);
    // Closing an already closed connection raises 3704, the same number a closed recordset gives
    // below.
    EXPECT_EQ(errorNumber([&] { cn.Close(); }), 3704);
    // A connection text with no Data Source is refused even though the provider key is valid.
    EXPECT_NE(errorNumber([&] { cn.Open("PROVIDER=Microsoft.Jet.OLEDB.4.0;"); }), 0);
}

TEST_F(RecordsetTest, NoConnectionOrAClosedOneIsAnError) {
    data::Recordset rs;
    // A null connection and a closed one are both refused with 3709, and the recordset stays
    // closed.
    EXPECT_EQ(errorNumber([&] { rs.Open("Select * from Legno ", nullptr); }), 3709);
    EXPECT_EQ(rs.State(), data::adStateClosed);
    auto closed = std::make_shared<data::Connection>();
    EXPECT_EQ(errorNumber([&] { rs.Open("Select * from Legno ", closed); }), 3709);
    // A closed recordset refuses everything but opening.
    EXPECT_EQ(errorNumber([&] { (void)rs.RecordCount(); }), 3704);
    EXPECT_EQ(errorNumber([&] { rs.MoveFirst(); }), 3704);
    EXPECT_EQ(errorNumber([&] { rs.Close(); }), 3704);
    EXPECT_EQ(errorNumber([&] { rs.AddNew(); }), 3704);
    // Unlike the calls above, FieldCount on a closed recordset returns 0 instead of raising.
    EXPECT_EQ(rs.FieldCount(), 0);
    // A recordset whose connection was closed meanwhile can still be read but not written.
    auto open = query(cn, "Select * from Legno ");
    cn->Close();
    EXPECT_EQ(open->RecordCount(), 9);
    // Setting a field is accepted locally; only Update, which needs the connection, fails with
    // 3709.
    open->Fields("Fmk").Value(" 1");
    EXPECT_EQ(errorNumber([&] { open->Update(); }), 3709);
}

// Select * must return the fields in the table's declared order, and the exact statements the
// program sends, with their own casing and spacing, must work.
TEST_F(RecordsetTest, TheProgramsStatementsAndTheTablesFieldOrder) {
    auto all = query(cn, "Select * from Legno ");
    EXPECT_EQ(all->RecordCount(), 9);
    const QStringList expected{"Numero", "Classe", "Descrizione", "Fmk", "Ft0k", "Ft90k", "Fc0k",
                               "Fc90k", "Fvk", "E0mean", "E05", "E90mean", "Gmean", "rok"};
    ASSERT_EQ(all->FieldCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < all->FieldCount(); ++i) EXPECT_EQ(all->Fields(i).Name(), expected[i]);

    auto one = query(cn, "Select * From Legno Where Numero=30");
    ASSERT_EQ(one->RecordCount(), 1);
    EXPECT_EQ(one->Fields("Descrizione").Value().toString(), "Conifera C24");
    EXPECT_DOUBLE_EQ(one->Fields("fmk").Value().toDouble(), 24.0); // names as in any case
    EXPECT_DOUBLE_EQ(one->Fields("Ft0k").Value().toDouble(), 14.5);
    // An empty cell reads back as a null QVariant, not as 0.
    EXPECT_TRUE(one->Fields("Fvk").Value().isNull());
    EXPECT_EQ(query(cn, "Select * From Legno where Numero=10")->RecordCount(), 1);
    // Lower-case table and column names are accepted; there is no row 12, so the result is zero
    // rows, not an error.
    EXPECT_EQ(query(cn, "select * from legno where numero=12")->RecordCount(), 0);

    // On an empty result both BOF and EOF are true, and reading, bookmarking or writing a field
    // raises 3021.
    auto none = query(cn, "Select * From Legno where Numero =0");
    EXPECT_EQ(none->RecordCount(), 0);
    EXPECT_TRUE(none->BOF());
    EXPECT_TRUE(none->EOF_());
    EXPECT_EQ(errorNumber([&] { (void)none->Fields("Numero").Value(); }), 3021);
    EXPECT_EQ(errorNumber([&] { (void)none->Bookmark(); }), 3021);
    EXPECT_EQ(errorNumber([&] { none->Fields("Numero").Value(5); }), 3021);

    // An unknown field name raises 3265 at lookup, before any Value call.
    EXPECT_EQ(errorNumber([&] { (void)all->Fields("Nessuno"); }), 3265);
    // Statements the program never passes are refused with the database's own message.
    EXPECT_NE(errorNumber([&] { query(cn, "Select * From Legname"); }), 0);
    EXPECT_NE(errorNumber([&] { query(cn, "Select * From Legno where Nessuno=1"); }), 0);
    // The statement after ';' is refused, not run; the count below confirms that all 9 rows are
    // still in the file.
    EXPECT_NE(errorNumber([&] { query(cn, "Select * From Legno where Numero=1; DROP TABLE Legno"); }), 0);
    EXPECT_EQ(testdb::scalar(path, "SELECT count(*) FROM Legno"), "9");
}

TEST_F(RecordsetTest, SortAndMoves) {
    auto rs = query(cn, "Select * from Legno ");
    EXPECT_EQ(numbers(*rs), (std::vector<long long>{30, 10, 20, 15, 40, 5, 25, 26, 35})); // as read
    rs->Sort("Numero");
    EXPECT_EQ(rs->Sort(), "Numero");
    EXPECT_EQ(numbers(*rs), (std::vector<long long>{5, 10, 15, 20, 25, 26, 30, 35, 40}));
    // MoveNext from the last row lands on EOF without error, a second MoveNext raises 3021, and
    // MovePrevious from EOF returns to the last row; the same holds at BOF.
    rs->MoveLast();
    EXPECT_EQ(rs->Fields("Numero").Value().toLongLong(), 40);
    EXPECT_FALSE(rs->EOF_());
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());
    EXPECT_EQ(errorNumber([&] { rs->MoveNext(); }), 3021);
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields("Numero").Value().toLongLong(), 40);
    rs->MoveFirst();
    rs->MovePrevious();
    EXPECT_TRUE(rs->BOF());
    EXPECT_EQ(errorNumber([&] { rs->MovePrevious(); }), 3021);
    // Positions, as a grid reads them without moving the current row.
    rs->MoveFirst();
    // Rows are numbered from 1 and columns from 0: after sorting, row 2 column 0 is Numero 10 and
    // row 9 column 2 is the Descrizione of 40, and ValueAt leaves the current row at 1.
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_EQ(rs->ValueAt(2, 0).toLongLong(), 10);
    EXPECT_EQ(rs->ValueAt(9, 2).toString(), "L'abete bianco");
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    rs->AbsolutePosition(9);
    EXPECT_EQ(rs->Fields("Numero").Value().toLongLong(), 40);
    // With 9 rows, position 10 is out of range, and so is row 0 below.
    EXPECT_NE(errorNumber([&] { rs->AbsolutePosition(10); }), 0);
    EXPECT_NE(errorNumber([&] { (void)rs->ValueAt(0, 0); }), 0);
    // The message names the position as written, sign and all, with no blank before it.
    using testing_support::ErrorDescription;
    EXPECT_EQ(ErrorDescription([&] { rs->AbsolutePosition(10); }), "Posizione 10 fuori dal recordset.");
    EXPECT_EQ(ErrorDescription([&] { (void)rs->ValueAt(-1, 0); }), "Posizione -1 fuori dal recordset.");
    // Column 14 is one past the 14 fields.
    EXPECT_NE(errorNumber([&] { (void)rs->ValueAt(1, 14); }), 0);
    // From row 9, MoveNext goes to EOF, where AbsolutePosition reports adPosEOF instead of a
    // number.
    rs->MoveNext();
    EXPECT_EQ(rs->AbsolutePosition(), data::adPosEOF);
    rs->Sort("Numero DESC");
    EXPECT_EQ(numbers(*rs).front(), 40);
    // A sort on an unknown field raises and keeps the previous sort text.
    EXPECT_NE(errorNumber([&] { rs->Sort("Nessuno"); }), 0);
    EXPECT_EQ(rs->Sort(), "Numero DESC");
}

// Filters as the materials list builds them: a LIKE on the start of Descrizione, with the prefix
// inside quotes.
TEST_F(RecordsetTest, FilterByTheBeginningOfTheDescription) {
    auto rs = query(cn, "Select * from Legno ");
    rs->Sort("Numero");
    struct Case {
        QString prefix; // as the list builds it: '' for an apostrophe
        std::vector<long long> rows;
    } cases[] = {
        {"Conifera", {30, 35}},          // case-insensitive
        {"CONIFERA C", {30}},
        {"È", {15, 20}},                  // accented capital and small letter alike
        {"è", {15, 20}},
        {"L''abete", {40}},               // apostrophe
        {"l''", {40}},
        {" Spa", {5}},                    // a leading blank is part of the prefix
        {"Spa", {}},
        {"A_B", {25}},                    // "_" is no wildcard
        {"", {5, 10, 15, 20, 25, 26, 30, 35, 40}},
        {"Zzz", {}},
        {QChar(0xD83D), {}},                // a surrogate alone, pasted: no description begins with it
        {"Con" + QString(QChar(0xDC00)), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix.toStdString());
        // For example, prefix "L''abete" gives Descrizione like 'L''abete%', where '' stands for
        // one apostrophe and matches "L'abete bianco", Numero 40.
        rs->Filter("Descrizione like '" + c.prefix + "%'");
        EXPECT_EQ(rs->RecordCount(), static_cast<long>(c.rows.size()));
        EXPECT_EQ(numbers(*rs), c.rows);
        if (!c.rows.empty()) {
            // This is checked because the filter must leave the sorted order intact for MoveLast
            // to reach the highest visible number.
            rs->MoveLast(); // the list proposes the highest visible number + 1
            EXPECT_EQ(rs->Fields("Numero").Value().toLongLong(), c.rows.back());
        } else {
            EXPECT_TRUE(rs->BOF() && rs->EOF_());
        }
    }
    // An empty filter shows all 9 rows again and reads back as "".
    rs->Filter("");
    EXPECT_EQ(rs->RecordCount(), 9);
    EXPECT_EQ(rs->Filter(), "");

    // A malformed filter is an error and leaves the recordset as it was.
    rs->Filter("Descrizione like 'Lat%'");
    // A single apostrophe ends the literal early, so the filter is malformed; an unknown field is
    // refused too.
    EXPECT_NE(errorNumber([&] { rs->Filter("Descrizione like 'L'abete%'"); }), 0);
    EXPECT_NE(errorNumber([&] { rs->Filter("Nessuno like 'a%'"); }), 0);
    // After both refusals, the earlier filter still stands, with its single row, Numero 10.
    EXPECT_EQ(rs->Filter(), "Descrizione like 'Lat%'");
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields("Numero").Value().toLongLong(), 10);
}

TEST_F(RecordsetTest, BookmarkCarriesOverToANewRecordsetOnTheSameTable) {
    auto first = query(cn, "Select * from Legno ");
    first->Sort("Numero");
    first->MoveFirst();
    first->MoveNext();
    first->MoveNext(); // Numero 15
    // A bookmark on Numero 15, taken in one recordset, must position another recordset over the
    // same table.
    const QVariant mark = first->Bookmark();
    auto second = query(cn, "Select * from Legno ");
    second->Sort("Numero");
    second->Bookmark(mark);
    EXPECT_EQ(second->Fields("Numero").Value().toLongLong(), 15);
    EXPECT_EQ(second->Bookmark(), mark);

    // A row the new recordset does not show refuses the bookmark and leaves the position alone.
    second->Filter("Descrizione like 'Con%'");
    const auto before = second->Fields("Numero").Value();
    // Numero 15 begins with "È", so the 'Con%' filter hides it; setting its bookmark raises, and
    // the check below shows the row did not change.
    EXPECT_NE(errorNumber([&] { second->Bookmark(mark); }), 0);
    EXPECT_EQ(second->Fields("Numero").Value(), before);
    // An empty QVariant is no bookmark and is refused.
    EXPECT_NE(errorNumber([&] { second->Bookmark(QVariant()); }), 0);
}

// Add, edit and delete are each checked after closing and reopening the connection, so the data
// must be in the file, not only in the recordset.
TEST_F(RecordsetTest, AddUpdateDeleteReachTheFileAndSurviveReopening) {
    // A new material, written as the card writes it: numbers as text with a point and a blank.
    auto add = query(cn, "Select * From Legno where Numero =0");
    add->AddNew();
    add->Fields("Numero").Value("41");
    add->Fields("Classe").Value("C27");
    add->Fields("Descrizione").Value("Conifera nuova");
    // Leading blanks, a bare ".5", a minus sign and an exponent must all convert to numbers; the
    // typeof checks below show they are stored as real and integer, not as text.
    add->Fields("Fmk").Value(" 2.5");
    add->Fields("Ft0k").Value(" .5");
    add->Fields("Fc0k").Value("-3");
    add->Fields("rok").Value(" 1.5E+07");
    add->Update();
    EXPECT_EQ(add->RecordCount(), 1);
    EXPECT_EQ(add->Fields("Numero").Value().toLongLong(), 41);
    EXPECT_EQ(testdb::scalar(path, "SELECT typeof(Fmk) || ' ' || Fmk FROM Legno WHERE Numero=41"), "real 2.5");
    EXPECT_EQ(testdb::scalar(path, "SELECT typeof(Numero) FROM Legno WHERE Numero=41"), "integer");
    add->Close();
    cn->Close();

    cn = testdb::open(path);
    auto edit = query(cn, "Select * From Legno where Numero=41");
    ASSERT_EQ(edit->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(edit->Fields("Fmk").Value().toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(edit->Fields("Ft0k").Value().toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(edit->Fields("Fc0k").Value().toDouble(), -3.0);
    EXPECT_DOUBLE_EQ(edit->Fields("rok").Value().toDouble(), 1.5e7);
    EXPECT_EQ(edit->Fields("Descrizione").Value().toString(), "Conifera nuova");

    // Changing Numero edits the key itself; after reopening, no row 41 remains, so the row was
    // updated, not copied.
    edit->Fields("Numero").Value("42");
    edit->Fields("Fmk").Value(" 3.75");
    EXPECT_DOUBLE_EQ(edit->Fields("Fmk").Value().toDouble(), 3.75); // the pending value reads back
    edit->Update();
    cn->Close();

    cn = testdb::open(path);
    EXPECT_EQ(query(cn, "Select * From Legno where Numero=41")->RecordCount(), 0);
    auto del = query(cn, "Select * From Legno where Numero=42");
    ASSERT_EQ(del->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(del->Fields("Fmk").Value().toDouble(), 3.75);
    // Only the current row is deleted; the count drops to 0 and no current row remains, hence
    // 3021.
    del->Delete(data::adAffectCurrent);
    EXPECT_EQ(del->RecordCount(), 0);
    EXPECT_EQ(errorNumber([&] { (void)del->Bookmark(); }), 3021);
    cn->Close();

    cn = testdb::open(path);
    EXPECT_EQ(query(cn, "Select * From Legno where Numero=42")->RecordCount(), 0);
    // Back to the original 9 rows, with an intact file.
    EXPECT_EQ(testdb::scalar(path, "SELECT count(*) FROM Legno"), "9");
    EXPECT_EQ(testdb::integrity(path), "ok");
}

TEST_F(RecordsetTest, CancelUpdateDropsThePendingChanges) {
    auto rs = query(cn, "Select * From Legno where Numero=30");
    rs->Fields("Fmk").Value(" 99");
    // CancelUpdate drops a pending edit of an existing row and a pending AddNew, returning to row
    // 30, and nothing reaches the file.
    rs->CancelUpdate();
    EXPECT_DOUBLE_EQ(rs->Fields("Fmk").Value().toDouble(), 24.0);
    rs->AddNew();
    rs->Fields("Numero").Value(" 77");
    rs->CancelUpdate();
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Fields("Numero").Value().toLongLong(), 30);
    EXPECT_EQ(testdb::scalar(path, "SELECT Fmk FROM Legno WHERE Numero=30"), "24.0");
    EXPECT_EQ(testdb::scalar(path, "SELECT count(*) FROM Legno WHERE Numero=77"), "0");
}

TEST_F(RecordsetTest, AValueThatIsNoNumberFailsTheUpdateAndNothingIsHalfWritten) {
    // New row: the good fields before the bad one must not reach the file either.
    auto add = query(cn, "Select * From Legno where Numero =0");
    add->AddNew();
    add->Fields("Numero").Value("50");
    add->Fields("Descrizione").Value("Mezza riga");
    add->Fields("Fmk").Value(" 2.5");
    add->Fields("Ft0k").Value("2,5"); // a comma is no number here
    add->Fields("Fc0k").Value(" 4");
    // The new row has valid fields on both sides of the bad one, yet the whole Update fails with
    // 3421 and none of it is written.
    EXPECT_EQ(errorNumber([&] { add->Update(); }), 3421);
    add->CancelUpdate();
    EXPECT_EQ(testdb::scalar(path, "SELECT count(*) FROM Legno WHERE Numero=50"), "0");

    // Existing row: same.
    auto edit = query(cn, "Select * From Legno where Numero=30");
    edit->Fields("Fmk").Value(" 1");
    edit->Fields("Ft0k").Value("abc");
    EXPECT_EQ(errorNumber([&] { edit->Update(); }), 3421);
    edit->CancelUpdate();
    // Neither the valid Fmk nor the invalid Ft0k reached the file.
    EXPECT_EQ(testdb::scalar(path, "SELECT Fmk || ' ' || Ft0k FROM Legno WHERE Numero=30"), "24.0 14.5");

    // The recordset stays usable: a good save afterwards goes through.
    edit->Fields("Fmk").Value(" 1");
    edit->Update();
    EXPECT_EQ(testdb::scalar(path, "SELECT Fmk FROM Legno WHERE Numero=30"), "1.0");
    // Empty, all-blank, a blank inside the digits, and trailing letters are each refused with
    // 3421, even though a leading blank before a number is accepted.
    for (const char* bad : {"", "   ", "1 000", "12abc"}) {
        edit->Fields("rok").Value(QString::fromUtf8(bad));
        EXPECT_EQ(errorNumber([&] { edit->Update(); }), 3421) << bad;
        edit->CancelUpdate();
    }
    EXPECT_EQ(testdb::integrity(path), "ok");
}

// Two recordsets read the same row; a write from one over a value the other changed after the read
// is refused rather than overwriting it.
TEST_F(RecordsetTest, ARowChangedOrDeletedByAnotherRecordsetIsAConflictNotALostWrite) {
    auto a = query(cn, "Select * From Legno where Numero=30");
    auto b = query(cn, "Select * From Legno where Numero=30");
    a->Fields("Fmk").Value(" 11");
    a->Update();
    b->Fields("Fmk").Value(" 22");
    // b read Fmk as 24 before a wrote 11, so b's write of Fmk conflicts.
    EXPECT_NE(errorNumber([&] { b->Update(); }), 0);
    b->CancelUpdate();
    EXPECT_EQ(testdb::scalar(path, "SELECT Fmk FROM Legno WHERE Numero=30"), "11.0");
    // A field the other one did not touch can still be saved.
    b->Fields("Classe").Value("C24 bis");
    // a never touched Classe, so b's update of it goes through and keeps a's Fmk of 11.0.
    b->Update();
    EXPECT_EQ(testdb::scalar(path, "SELECT Classe || ' ' || Fmk FROM Legno WHERE Numero=30"), "C24 bis 11.0");

    auto c = query(cn, "Select * From Legno where Numero=10");
    auto d = query(cn, "Select * From Legno where Numero=10");
    c->Delete();
    // c has already deleted row 10, so deleting or updating it through d raises.
    EXPECT_NE(errorNumber([&] { d->Delete(); }), 0);
    d->Fields("Fmk").Value(" 5");
    EXPECT_NE(errorNumber([&] { d->Update(); }), 0);
    d->CancelUpdate();
    EXPECT_EQ(testdb::scalar(path, "SELECT count(*) FROM Legno WHERE Numero=10"), "0");
    // Nor does a delete take a row someone else changed after it was read.
    auto e = query(cn, "Select * From Legno where Numero=20");
    auto f = query(cn, "Select * From Legno where Numero=20");
    e->Fields("Fmk").Value(" 21");
    e->Update();
    // f read Fmk as 24 before e wrote 21, so f's delete is refused and the row stays.
    EXPECT_NE(errorNumber([&] { f->Delete(); }), 0);
    EXPECT_EQ(testdb::scalar(path, "SELECT Fmk FROM Legno WHERE Numero=20"), "21.0");
    e->Delete();
    // 9 rows, minus 10 deleted by c and 20 deleted by e, leaves 7.
    EXPECT_EQ(testdb::scalar(path, "SELECT count(*) FROM Legno"), "7");
    EXPECT_EQ(testdb::integrity(path), "ok");
}

TEST_F(RecordsetTest, DeleteTakesOnlyTheCurrentRowAndMovesSkipIt) {
    auto rs = query(cn, "Select * from Legno ");
    rs->Sort("Numero");
    rs->MoveFirst();
    rs->MoveNext(); // 10
    rs->Delete();
    // Right after Delete there is no current row, so reading raises 3021 until a move.
    EXPECT_EQ(errorNumber([&] { (void)rs->Fields("Numero").Value(); }), 3021);
    // The moves skip the deleted row: MoveNext goes on to 15, and MovePrevious from 15 back to 5.
    rs->MoveNext();
    EXPECT_EQ(rs->Fields("Numero").Value().toLongLong(), 15);
    rs->MovePrevious();
    EXPECT_EQ(rs->Fields("Numero").Value().toLongLong(), 5);
    EXPECT_EQ(rs->RecordCount(), 8);
    EXPECT_EQ(rs->ValueAt(2, 0).toLongLong(), 15); // positions count the rows still there
    EXPECT_EQ(rs->ValueAt(8, 0).toLongLong(), 40);
    EXPECT_EQ(rs->AbsolutePosition(), 1);
    EXPECT_NE(errorNumber([&] { rs->Delete(3); }), 0); // only the current row
    // 8 is 9 minus row 10; the refused Delete(3) removed nothing.
    EXPECT_EQ(testdb::scalar(path, "SELECT count(*) FROM Legno"), "8");
}

TEST_F(RecordsetTest, AReadOnlyFileOpensButRefusesWritesCleanly) {
    testdb::RightsBind rights;
    cn->Close();
    // Permissions change while the connection is closed, so the reopen sees a read-only file;
    // opening still succeeds.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    cn = testdb::open(path);
    auto rs = query(cn, "Select * From Legno where Numero=30");
    rs->Fields("Fmk").Value(" 1");
    EXPECT_NE(errorNumber([&] { rs->Update(); }), 0);
    rs->CancelUpdate();
    // Write permission is restored before the file is read and before the next Update; 24.0 shows
    // the refused Update wrote nothing.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(testdb::scalar(path, "SELECT Fmk FROM Legno WHERE Numero=30"), "24.0");
    // Writable again: the same connection writes, without being opened anew by its user.
    rs->Fields("Fmk").Value(" 1");
    // The same connection and recordset, never reopened, now write to the file.
    rs->Update();
    EXPECT_EQ(testdb::scalar(path, "SELECT Fmk FROM Legno WHERE Numero=30"), "1.0");
}
