/*
 * Turns failures into platform::Error exceptions that carry a number and an Italian message, and
 * turns SQLite result codes into reasons a user can act on. failSqlite reads the extended code,
 * the system errno and the file name from the handle, and builds the text through Reason. It
 * throws Transient for a lock or a stuck journal, which callers such as openDb catch to put work
 * off, and a plain error otherwise. Writable also decides, in the connection, whether a read-only
 * handle is opened again.
 */
#include "platform/data/Errors.h"

#include "platform/basic/Basic.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace data::detail {

// Every fail helper below ends in this throw, so none of them returns to its caller.
void fail(long number, const QString& description) { throw platform::Error(number, description.toStdString()); }

void failClosed() { fail(kObjectClosed, QStringLiteral("Operazione non consentita se l'oggetto è chiuso.")); }

void failNoCurrent() {
    fail(kNoCurrentRecord, QStringLiteral("BOF o EOF è True oppure il record corrente è stato eliminato. "
                                          "L'operazione richiesta richiede un record corrente."));
}

void failConnection() {
    fail(kInvalidConnection, QStringLiteral("Impossibile utilizzare la connessione per eseguire l'operazione. "
                                            "La connessione è chiusa o non è valida in questo contesto."));
}

void failItem(const QString& name) {
    fail(kItemNotFound, QStringLiteral("Impossibile trovare l'elemento \"%1\" nell'insieme corrispondente al nome "
                                       "o al numero ordinale richiesto.").arg(name));
}

void failPosition(long position) {
    fail(kInvalidArgument,
         QStringLiteral("Posizione ") + basic::CStr(position) + QStringLiteral(" fuori dal recordset."));
}

// The effective rights count, not the real user's: they are what a write of SQLite will meet.
bool Writable(const QString& path) {
    // An empty path counts as not writable without asking the system at all.
    return !path.isEmpty() && ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

namespace {

// A journal left beside the file by a save cut short, which must be rolled back and removed before
// the file can be read, while the file (or the folder the journal lies in) may not be written.
bool journalStuck(int rc, int systemErrno) {
    // A refused delete counts as stuck only when rights or a read-only file system refused it; any
    // other delete failure stays a plain I/O error.
    return rc == SQLITE_READONLY_ROLLBACK ||
           (rc == SQLITE_IOERR_DELETE && (systemErrno == EACCES || systemErrno == EPERM || systemErrno == EROFS));
}

// A database that cannot be written: the file itself, or the folder in which every save must
// create its journal beside it.
QString readOnlyReason(const QString& path, bool folderKnown) {
    const QString folder = QFileInfo(path).absolutePath();
    // When the code does not name the folder, the folder is blamed only if the file may be written
    // and the folder may not; when neither may be written, the file is blamed.
    if (folderKnown || (Writable(path) && !Writable(folder)))
        return QStringLiteral("la cartella che contiene il database è in sola lettura, e ogni registrazione vi deve "
                              "creare un file di appoggio. Renderla scrivibile e riprovare");
    return QStringLiteral("il file del database è in sola lettura. Renderlo scrivibile e riprovare");
}

QString reasonOnly(int rc, int systemErrno, const QString& path) {
    // Extended codes with a message of their own are matched whole first; after that only the low
    // byte, the primary code, is looked at, so any busy or read-only variant falls to its family's
    // message.
    switch (rc) {
    case SQLITE_READONLY_DIRECTORY: return readOnlyReason(path, true);
    case SQLITE_READONLY_DBMOVED:
        return QStringLiteral("il file del database è stato eliminato, spostato o sostituito mentre il programma lo "
                              "usava");
    default: break;
    }
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("il database è bloccato da un altro programma che lo sta usando. "
                              "Riprovare quando sarà di nuovo libero");
    case SQLITE_READONLY: return readOnlyReason(path, false);
    case SQLITE_FULL: return QStringLiteral("il disco è pieno. Liberare spazio e riprovare");
    case SQLITE_IOERR:
        // A full disk is checked before the journal case, so an ENOSPC on a delete reads as a full
        // disk.
        if (systemErrno == ENOSPC) return QStringLiteral("il disco è pieno. Liberare spazio e riprovare");
        // The journal rolled back, but not removable from its read-only folder.
        if (journalStuck(rc, systemErrno)) return readOnlyReason(path, true);
        if (systemErrno == EFBIG)
            return QStringLiteral("il file ha raggiunto la dimensione massima che il sistema consente. "
                                  "Liberare spazio o alzare il limite e riprovare");
        return QStringLiteral("errore di lettura o scrittura sul disco");
    case SQLITE_NOTADB: return QStringLiteral("il file non è un database valido");
    case SQLITE_CORRUPT: return QStringLiteral("il database è danneggiato");
    case SQLITE_CANTOPEN: return QStringLiteral("impossibile aprire il file del database");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("accesso al database non consentito");
    case SQLITE_NOMEM: return QStringLiteral("memoria insufficiente");
    case SQLITE_CONSTRAINT: return QStringLiteral("il valore non rispetta un vincolo del database");
    case SQLITE_TOOBIG: return QStringLiteral("il valore è troppo grande per il database");
    default: return QStringLiteral("il database ha rifiutato l'operazione");
    }
}

} // namespace

QString Reason(int rc, int systemErrno, const QString& sqliteMessage, const QString& path) {
    // For example, SQLITE_BUSY with the message "database is locked" gives "il database è bloccato
    // … libero (database is locked).".
    return reasonOnly(rc, systemErrno, path) + QStringLiteral(" (") + sqliteMessage + QStringLiteral(").");
}

void failSqlite(sqlite3* db, const QString& what) {
    // With no handle there is no code, errno or file to read, so the reason is built as for out of
    // memory, with an empty path.
    if (!db) fail(kProviderError, what + QStringLiteral(": ") + Reason(SQLITE_NOMEM, 0, QStringLiteral("out of memory"), QString()));
    const int rc = sqlite3_extended_errcode(db);
    const int systemErrno = sqlite3_system_errno(db);
    const char* file = sqlite3_db_filename(db, "main");
    const QString description =
        what + QStringLiteral(": ") +
        Reason(rc, systemErrno, QString::fromUtf8(sqlite3_errmsg(db)), file ? QFile::decodeName(file) : QString());
    // A lock or a stuck journal may pass with time, so it is thrown as Transient and callers may
    // retry; everything else is final.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED || journalStuck(rc, systemErrno))
        throw Transient(kProviderError, description.toStdString());
    fail(kProviderError, description);
}

} // namespace data::detail
