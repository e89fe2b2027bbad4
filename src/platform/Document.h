#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class Platform;

// What a document needs of its first view: to repaint itself at once.
class DocumentView {
  public:
    virtual ~DocumentView() = default;
    virtual void RepaintNow() = 0;
};

// The archive handed to Serialize: loading gives the open file's length and bytes, storing
// collects the bytes to write. A loading Serialize that finds the file unusable calls
// MarkFailed(), so the open as a whole fails and the document keeps what it had.
class CArchive {
  public:
    enum Mode { load, store };

    // Loading over an open stdio stream (not owned).
    CArchive(std::FILE* file, std::uint64_t length)
        : m_mode(load), m_file(file), m_length(length) {}
    // Storing into an in-memory buffer.
    CArchive() : m_mode(store) {}

    bool IsStoring() const { return m_mode == store; }

    // Loading.
    std::uint64_t GetLength() const { return m_length; }
    // Reads up to count bytes. When fewer arrive the archive remembers it, and the open reports
    // the read error naming the file: Serialize then only calls MarkFailed().
    std::size_t Read(void* buffer, std::size_t count);
    bool ReadFailed() const { return m_readFailed; }

    // Storing.
    void Write(std::string_view bytes) { m_stored.append(bytes); }
    const std::string& Stored() const { return m_stored; }

    void MarkFailed() { m_failed = true; }
    bool Failed() const { return m_failed; }

  private:
    Mode m_mode;
    std::FILE* m_file = nullptr;
    std::uint64_t m_length = 0;
    std::string m_stored;
    bool m_failed = false;
    bool m_readFailed = false;
};

// The document base: modified flag, path and title, the first view, and the open and save steps
// that call Serialize. The concrete document supplies OnNewDocument's reset and Serialize.
class CDocument {
  public:
    explicit CDocument(Platform& platform) : m_platform(platform) {}
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    bool IsModified() const { return m_modified; }

    // Full path of the open file; empty for a new document.
    const std::string& GetPathName() const { return m_pathName; }
    // The file name part of the path; empty for a new document (the frame shows its untitled
    // name then).
    const std::string& GetTitle() const { return m_title; }
    void SetPathName(const std::string& path);

    void SetFirstView(DocumentView* view) { m_firstView = view; }
    DocumentView* GetFirstView() const { return m_firstView; }

    Platform& GetPlatform() const { return m_platform; }

    // The framework's new-document step: forget the path, clear the modified flag.
    virtual bool OnNewDocument();
    // Reads path through Serialize. On any failure (the message has been shown) returns false
    // and the document is as it was.
    virtual bool OnOpenDocument(const std::string& path);
    // After a failed open: true when the file itself could not be opened (missing, no permission,
    // not a regular file such as a folder or a fifo), false when it opened but its content did
    // not read.
    bool OpenFailedOnFile() const { return m_openFailedOnFile; }
    // Writes through Serialize and replaces path atomically; on success takes path as the
    // document's path and clears the modified flag. On failure shows a message and returns false.
    virtual bool OnSaveDocument(const std::string& path);

    virtual void Serialize(CArchive& ar) = 0;

  private:
    Platform& m_platform;
    bool m_modified = false;
    std::string m_pathName;
    std::string m_title;
    DocumentView* m_firstView = nullptr;
    bool m_openFailedOnFile = false;
};
