#pragma once

#include <QImageReader>

// QImageReader's allocation limit is one setting for the whole process: this sets it for one
// read, in megabytes of decoded picture (0: no limit), and puts the earlier value back afterwards.
class OkumaSiniri {
public:
    explicit OkumaSiniri(int mb)
        : m_onceki(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(mb);
    }
    ~OkumaSiniri() { QImageReader::setAllocationLimit(m_onceki); }
    OkumaSiniri(const OkumaSiniri&) = delete;
    OkumaSiniri& operator=(const OkumaSiniri&) = delete;

private:
    int m_onceki;
};
