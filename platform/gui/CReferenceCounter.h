#pragma once

// Objects shared by reference count: created with a count of 1; forget() deletes at 0.
class CReferenceCounter {
public:
    CReferenceCounter() : nbReference(1) {}
    virtual ~CReferenceCounter() {}

    CReferenceCounter(const CReferenceCounter&) = delete;
    CReferenceCounter& operator=(const CReferenceCounter&) = delete;

    virtual void remember() { ++nbReference; }
    virtual void forget()
    {
        if (--nbReference <= 0)
            delete this;
    }
    long getNbReference() const { return nbReference; }

private:
    long nbReference;
};
